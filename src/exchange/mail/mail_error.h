// Why a mail message gave no sender: one Czech line, which the command prints
// after its "dorano: " prefix.
#pragma once

#include <string>

namespace dorano {

struct MailError {
  std::string message;
};

}  // namespace dorano
