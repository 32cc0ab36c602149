// A fresh temporary directory for one test, removed with everything in it.
// The test's working directory is moved into it while it lives, because the
// program opens its files by bare names in the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dorano::test {

// The bytes of the file at path; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Helpers on files in the directory, by bare (UTF-8) name.
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names in the directory, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
  std::string previousDirectory_;
};

}  // namespace dorano::test
