/*
 * Turns a test's arguments and UTF-8 texts into what a mode needs: streams and card files with
 * CP852 text. Run hands back the status with both outputs, while the other methods prepare files
 * in the rig's directory or read them back.
 */
#include "cli/mode_rig.h"

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/modes.h"
#include "store/caption_file.h"
#include "store/store_rig.h"
#include "text/cp852.h"

namespace dorano::test {

ModeRun ModeRig::Run(const std::vector<std::string>& args, const std::string& input) {
  const auto parsed = ParseCommandLine(args, CommandLineModes());
  // ADD_FAILURE marks the test as failed but doesn't stop it, so the caller still needs a result
  // to look at.
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    ADD_FAILURE() << "usage error: " << error->message;
    return {kUsageExitCode, "", error->message};
  }
  const auto& accepted = std::get<ParsedArgs>(parsed);
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(input);
  CliEnv env{fs, calendar, in, out, err, lockWait};
  const int status = accepted.mode->run(accepted, env);
  return {status, out.str(), err.str()};
}

Card ModeRig::Person(std::string_view surname, std::string_view firstName, std::string_view email,
                     std::string_view city) {
  Card card = MakeCard(surname, firstName);
  card.email.Assign(Cp852FromUtf8(email));
  card.city.Assign(Cp852FromUtf8(city));
  return card;
}

void ModeRig::WriteCards(const std::string& name, const std::vector<Card>& cards) const {
  dir.Write(name, FileBytes(cards));
}

void ModeRig::WriteCaptions(const std::string& name, const std::vector<std::string>& captions) {
  CustomLabels labels{};
  // Captions past the last label are ignored, and labels without a caption stay empty.
  for (std::size_t i = 0; i < captions.size() && i < labels.size(); ++i) labels[i].Assign(Cp852FromUtf8(captions[i]));
  // ASSERT_EQ leaves only this function, so the calling test goes on after a failed save.
  ASSERT_EQ(SaveCaptions(fs, name, labels), 0);
}

std::vector<Card> ModeRig::Cards(const std::string& name) const { return CardsOfFileBytes(dir.Read(name)); }

}  // namespace dorano::test
