// What the card form, search and captions dialog tests share: the App of every
// screen test with the base colours set as the card list leaves them, and
// helpers that build cards and card files.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "backdrop/app.h"
#include "store/store_rig.h"
#include "support/app_fixture.h"
#include "support/expected_text.h"

namespace dorano::test {

// n double-line bars, as a frame's edge shows them (UTF-8).
std::string Bar(int n);

// A card with the given UTF-8 texts in form order (surname, first name,
// street, city, ...); the fields not given stay empty.
Card CardOf(std::initializer_list<std::string_view> formFields);
// Field number (form order) of card as UTF-8.
std::string FieldUtf8(const Card& card, int number);

class EditingFixture : public AppFixture {
 protected:
  EditingFixture();
  ~EditingFixture() override;

  // Writes cards (and any bytes after them) as karty.krt and opens it for
  // changes, as the card list holds it.
  void OpenCardFile(const std::vector<Card>& cards, const std::string& tail = "");
  // The screen as it was shown when the last key byte was read.
  const CellGrid& ScreenAtLastKey() const;
};

}  // namespace dorano::test
