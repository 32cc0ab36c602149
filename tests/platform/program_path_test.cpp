/*
 * Checks that a program's directory keeps its trailing slash and that a bare name gives an empty
 * one.
 */
#include "platform/program_path.h"

#include <gtest/gtest.h>

#include <string>

namespace dorano {
namespace {

TEST(ProgramPath, ProgramDirectoryOf) {
  EXPECT_EQ(ProgramDirectoryOf("/opt/dorano/lib/dorano"), "/opt/dorano/lib/");
  EXPECT_EQ(ProgramDirectoryOf("dorano"), "");
  EXPECT_EQ(ProgramDirectoryOf(""), "");
  const std::string here = ProgramDirectory();
  // Must stop the test, since back() on an empty string is undefined.
  ASSERT_FALSE(here.empty());
  EXPECT_EQ(here.back(), '/');
}

}  // namespace
}  // namespace dorano
