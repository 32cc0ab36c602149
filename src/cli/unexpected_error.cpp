/*
 * Rethrows the held exception to choose a message by its type; std::bad_alloc derives from
 * std::exception, so its handler comes first.
 */
#include "cli/unexpected_error.h"

#include <algorithm>
#include <new>

namespace dorano {

std::string UnexpectedErrorReport(const std::exception_ptr& error) {
  try {
    // Needs a non-null error: rethrowing a null pointer is undefined.
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "dorano: nedostatek paměti";
  } catch (const std::exception& exception) {
    std::string report = std::string("dorano: nečekaná chyba: ") + exception.what();
    // Line breaks inside what() would split the report: "a\nb" becomes "a b".
    std::ranges::replace_if(
        report, [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
    return report;
  } catch (...) {
    return "dorano: nečekaná chyba";
  }
}

}  // namespace dorano
