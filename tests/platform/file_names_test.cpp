#include "platform/file_names.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace dorano {
namespace {

TEST(ResolveFileName, FallsBackToTheOnlyCaseInsensitiveMatch) {
  test::TempDir dir;
  PosixFileSystem fs;
  dir.Write("ADRESY.KSP", "");
  dir.Write("exact.krt", "");
  dir.Write("Twice.krt", "");
  dir.Write("TWICE.krt", "");
  dir.Write("ČAJ.KRT", "");
  dir.Write("日本.KRT", "");
  struct Case {
    std::string name, resolved;
  } cases[] = {
      {"ADRESY.ksp", "ADRESY.KSP"},     {"adresy.ksp", "ADRESY.KSP"},   {"exact.krt", "exact.krt"},
      {"twice.krt", "twice.krt"},       {"missing.krt", "missing.krt"}, {"čaj.krt", "ČAJ.KRT"},
      {"日本.krt", "日本.krt"},  // no letter case CP852 could compare
      {"./adresy.ksp", "./ADRESY.KSP"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFileName(fs, c.name), c.resolved) << c.name;
}

}  // namespace
}  // namespace dorano
