/*
 * Rethrows the captured exception so that the catch clauses can sort it by type, with bad_alloc
 * ahead of its base class std::exception.
 */
#include "cli/unexpected_error.h"

#include <new>

#include "text/visible_text.h"

namespace dorano {

std::string UnexpectedErrorReport(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "dorano: nedostatek paměti";
  } catch (const std::exception& exception) {
    return "dorano: nečekaná chyba: " + VisibleText(exception.what());
  } catch (...) {
    return "dorano: nečekaná chyba";
  }
}

}  // namespace dorano
