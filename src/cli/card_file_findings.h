// The lines the check and the repair print about a card file: one per thing
// found wrong, in Czech, each starting with the file's name as typed.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "store/card_file.h"
#include "store/card_file_check.h"

namespace dorano {

// name: UTF-8, as given on the command line (shown with its control characters
// visible, as in CardFileErrorLine). Empty for a clean report.
std::vector<std::string> CardFileFindings(const std::string& name, const CardFileReport& report);

// Why a file is no card file to write into (recognition is not kCardFile),
// in Czech, to follow the file's name.
std::string NoCardFileText(Recognition recognition, const CardFileReport& report);

// For a mode about to add cards to file (open for changes): empty where it is
// a card file, else why not (NoCardFileText, or why it cannot be read).
std::string WhyNoCardFileToAddTo(FileSystem& fs, const CardFile& file);

// "dorano: ", the name with its control characters visible and the system's
// text for error.
std::string CardFileErrorLine(const std::string& name, const std::string& what, int error);

}  // namespace dorano
