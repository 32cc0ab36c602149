/*
 * Creates a unique directory, makes it the working directory of the whole process, and undoes both
 * when the object dies, so nested objects must be destroyed in reverse order.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dorano::test {

TempDir::TempDir() {
  // mkdtemp replaces the six X's in this buffer, so the string holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "dorano-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) != nullptr) previousDirectory_ = cwd;
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempDir::~TempDir() {
  // Leaves the directory before removing it, so that the process does not stay in a deleted one.
  if (!previousDirectory_.empty() && chdir(previousDirectory_.c_str()) != 0) {
    // Nothing sensible to do in a destructor; the directory is removed anyway.
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string TempDir::Read(const std::string& name) const { return ReadFileBytes(path_ + "/" + name); }

bool TempDir::Exists(const std::string& name) const {
  // symlink_status does not follow links, so a dangling link counts as existing; a failed lookup
  // gives false.
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path_ + "/" + name, ignored));
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace dorano::test
