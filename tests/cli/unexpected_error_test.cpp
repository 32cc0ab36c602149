/*
 * Checks the one-line report made from a caught exception, whatever its type.
 */
#include "cli/unexpected_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

namespace dorano {
namespace {

TEST(UnexpectedErrorTest, OneLineForEveryKindOfException) {
  // Running out of memory has a wording of its own, and a thrown int has no text to add. Control
  // characters in an exception's text come out as \x0a and the like, which keeps the report on one
  // line.
  const struct {
    std::exception_ptr error;
    std::string report;
  } cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "dorano: nedostatek paměti"},
      {std::make_exception_ptr(std::system_error(EMFILE, std::generic_category(), "pipe2")),
       "dorano: nečekaná chyba: pipe2: " + std::generic_category().message(EMFILE)},
      {std::make_exception_ptr(std::runtime_error("first\nsecond\r\n\x1b[2J")),
       "dorano: nečekaná chyba: first\\x0asecond\\x0d\\x0a\\x1b[2J"},
      {std::make_exception_ptr(42), "dorano: nečekaná chyba"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnexpectedErrorReport(c.error), c.report);
}

}  // namespace
}  // namespace dorano
