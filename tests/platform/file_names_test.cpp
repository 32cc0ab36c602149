#include "platform/file_names.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "text/cp852.h"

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

// Names written decomposed (a base letter and a combining mark, as macOS and
// its sync tools write them) are the names typed composed: shown in the
// letters CP852 has, and found by their own bytes.
TEST(ResolveFileName, FindsANameWrittenDecomposed) {
  const std::string decomposed = "Jir\xcc\x8ci\xcc\x81.krt";
  EXPECT_EQ(ShownFileName(decomposed), Cp852FromUtf8("Jiří.krt"));
  EXPECT_EQ(ShownFileName("a\xcc\x83.krt"), std::nullopt) << "no letter of CP852";

  test::TempDir dir;
  PosixFileSystem fs;
  dir.Write(decomposed, "");
  dir.Write("LUBOS\xcc\x8c.ksp", "");
  dir.Write("Pr\xcc\x8ci\xcc\x81tel.krt", "");  // decomposed, and the only exact match
  dir.Write("PŘÍTEL.krt", "");
  struct Case {
    std::string name, resolved;
  } cases[] = {
      {"Jiří.krt", decomposed},
      {"JIŘÍ.KRT", decomposed},
      {"./Jiří.krt", "./" + decomposed},
      {"luboš.ksp", "LUBOS\xcc\x8c.ksp"},
      {"Přítel.krt", "Pr\xcc\x8ci\xcc\x81tel.krt"},
      {"přítel.krt", "přítel.krt"},  // two names that differ in case: neither is guessed
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFileName(fs, c.name), c.resolved) << c.name;
}

}  // namespace
}  // namespace dorano
