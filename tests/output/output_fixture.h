// What the card view, clipboard and export tests share: the App of every screen
// test with the base colours set, and helpers that build cards and open a card
// file of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backdrop/app.h"
#include "store/store_rig.h"
#include "support/app_fixture.h"
#include "support/expected_text.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano::test {

// Every field filled, each with a text of its own (UTF-8).
inline Card FullCard() {
  Card card;
  auto set = [](auto& field, const char* utf8) { field.Assign(Cp852FromUtf8(utf8)); };
  set(card.surname, "Nováková");
  set(card.firstName, "Jiřina");
  set(card.street, "Údolní 12");
  set(card.city, "Čáslav");
  set(card.postCode, "28601");
  set(card.phone1, "327 311 222");
  set(card.phone2, "603 123 456");
  set(card.email, "jirina@example.cz");
  set(card.web, "www.example.cz");
  set(card.custom1, "teta");
  set(card.custom2, "narozeniny 4. 5.");
  set(card.custom3, "Kaprová 3, Praha");
  return card;
}

// Whether the card list's frame for adresy.krt stands on the screen, as
// DrawListFrame leaves it.
inline bool ShowsListFrame(const CellGrid& grid) {
  return RowText(grid, 1, 1, 48).find(" Seznam položek: adresy.krt ") != std::string::npos &&
         RowText(grid, 23, 1, 1) == "╚" && RowText(grid, 25, 1, 13) == " ENTER zobraz";
}

class OutputTest : public AppFixture {
 protected:
  OutputTest() {
    SetBaseColours();
    app.file.name.Assign("adresy.krt");
  }
  ~OutputTest() override { app.file.cards.Close(); }

  // Writes the cards as adresy.krt and opens it as the card list holds it.
  void OpenCards(const std::vector<Card>& cards, OpenMode mode = OpenMode::ReadWrite) {
    dir.Write("adresy.krt", FileBytes(cards));
    ASSERT_EQ(app.file.cards.Open(fs, "adresy.krt", mode), 0);
  }

  const CellGrid& screen() const { return console.grid(); }
};

}  // namespace dorano::test
