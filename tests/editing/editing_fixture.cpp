/*
 * Converts between the tests' UTF-8 texts and the CP852 fields of a card, and opens and closes the
 * card file in app that the tests work on.
 */
#include "editing/editing_fixture.h"

#include "editing/form_fields.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano::test {

std::string Bar(int n) { return Repeat("═", n); }

Card CardOf(std::initializer_list<std::string_view> formFields) {
  Card card;
  int number = 1;
  for (const std::string_view text : formFields) SetFormFieldText(card, number++, Cp852FromUtf8(text));
  return card;
}

std::string FieldUtf8(const Card& card, int number) { return Utf8FromCp852(FormFieldText(card, number)); }

EditingFixture::EditingFixture() {
  SetBaseColours();
  app.file.name.Assign("karty.krt");
}

EditingFixture::~EditingFixture() { app.file.cards.Close(); }

void EditingFixture::OpenCardFile(const std::vector<Card>& cards, const std::string& tail) {
  dir.Write("karty.krt", FileBytes(cards) + tail);
  // A failed assertion returns from this method only; the calling test goes on.
  ASSERT_EQ(app.file.cards.Open(fs, "karty.krt", OpenMode::ReadWrite), 0);
}

const CellGrid& EditingFixture::ScreenAtLastKey() const {
  // back() on an empty container is undefined, so a run without keys is reported and gets another
  // existing grid.
  if (terminal.screensAtKeys.empty()) {
    ADD_FAILURE() << "no key was read";
    return terminal.presented();
  }
  return terminal.screensAtKeys.back();
}

}  // namespace dorano::test
