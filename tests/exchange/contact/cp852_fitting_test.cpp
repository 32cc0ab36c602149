#include "exchange/contact/cp852_fitting.h"

#include <gtest/gtest.h>

#include "exchange/contact/free_field_roles.h"
#include "text/cp852.h"

namespace dorano {
namespace {

struct Fitted {
  std::string utf8;
  std::vector<std::string> notices;
};

Fitted Fit(std::string_view utf8, std::size_t capacity) {
  std::vector<ContactNotice> notices;
  Fitted fitted{Utf8FromCp852(FitToCp852(utf8, capacity, "Město", 7, notices)), {}};
  for (const auto& n : notices) {
    EXPECT_EQ(n.line, 7);
    fitted.notices.push_back(n.text);
  }
  return fitted;
}

TEST(Cp852FittingTest, ReplacesWhatTheCodePageLacks) {
  const struct {
    std::string_view in;
    std::string_view out;
    std::vector<std::string> notices;
  } cases[] = {
      {"Žluťoučký kůň ß ÷", "Žluťoučký kůň ß ÷", {}},
      {"Crème Brûlée", "Creme Brulée", {"znak „è“ nahrazen „e“ v poli Město", "znak „û“ nahrazen „u“ v poli Město"}},
      {"Muñoz Øresund Ærø",
       "Munoz Oresund AEro",
       {"znak „ñ“ nahrazen „n“ v poli Město", "znak „Ø“ nahrazen „O“ v poli Město",
        "znak „Æ“ nahrazen „AE“ v poli Město", "znak „ø“ nahrazen „o“ v poli Město"}},
      // Each character is reported once per field.
      {"èè", "ee", {"znak „è“ nahrazen „e“ v poli Město"}},
      {"„Na Kopci“", "\"Na Kopci\"", {"znak „„“ nahrazen „\"“ v poli Město", "znak „““ nahrazen „\"“ v poli Město"}},
      // A decomposed accent is left out, the letter stays.
      {"Dvor\xCC\x8C\xC3\xA1k", "Dvorák", {"diakritické znaménko U+030C vynecháno v poli Město"}},
      // The PC glyphs of bytes below 32 never become those bytes.
      {"a☺b\x01", "a?b?", {"znak „☺“ (U+263A) nahrazen „?“ v poli Město", "řídicí znak nahrazen „?“ v poli Město"}},
      {" a\tb\nc ", "a b c", {}},
      // A control character of the upper range (here the next line) is
      // named, and a message shows it escaped.
      {"a\xC2\x85"
       "b",
       "a?b",
       {"znak „\xC2\x85“ (U+0085) nahrazen „?“ v poli Město"}},
  };
  for (const auto& c : cases) {
    const Fitted fitted = Fit(c.in, 40);
    EXPECT_EQ(fitted.utf8, c.out) << c.in;
    EXPECT_EQ(fitted.notices, c.notices) << c.in;
  }
}

// What shows as one picture becomes one "?", reported as the source wrote it
// and by its code points; the characters that show nothing at all go without
// a word.
TEST(Cp852FittingTest, DropsInvisibleCharactersAndMakesEachPictureOneQuestionMark) {
  const struct {
    std::string_view in;
    std::string_view out;
    std::vector<std::string> notices;
  } cases[] = {
      // A heart, shown as a picture by its variation selector, and without it.
      {"Maminka \u2764\uFE0F", "Maminka ?", {"znak „\u2764\uFE0F“ (U+2764) nahrazen „?“ v poli Město"}},
      {"Maminka \u2764", "Maminka ?", {"znak „\u2764“ (U+2764) nahrazen „?“ v poli Město"}},
      // A thumb with a skin tone.
      {"Jan \U0001F44D\U0001F3FD",
       "Jan ?",
       {"znak „\U0001F44D\U0001F3FD“ (U+1F44D U+1F3FD) nahrazen „?“ v poli Město"}},
      // A family of three joined by zero-width joiners.
      {"Novákovi \U0001F468\u200D\U0001F469\u200D\U0001F467",
       "Novákovi ?",
       {"znak „\U0001F468\u200D\U0001F469\u200D\U0001F467“ (U+1F468 U+1F469 U+1F467) nahrazen „?“ v poli Město"}},
      // A flag is two regional letters; a third starts another flag.
      {"\U0001F1E8\U0001F1FF Praha",
       "? Praha",
       {"znak „\U0001F1E8\U0001F1FF“ (U+1F1E8 U+1F1FF) nahrazen „?“ v poli Město"}},
      // Pictures side by side are one each, and the same one twice is told once.
      {"\u2764\uFE0F\u2764\uFE0F\U0001F44D",
       "???",
       {"znak „\u2764\uFE0F“ (U+2764) nahrazen „?“ v poli Město",
        "znak „\U0001F44D“ (U+1F44D) nahrazen „?“ v poli Město"}},
      {"Москва",
       "??????",
       {"znak „М“ (U+041C) nahrazen „?“ v poli Město", "znak „о“ (U+043E) nahrazen „?“ v poli Město",
        "znak „с“ (U+0441) nahrazen „?“ v poli Město", "znak „к“ (U+043A) nahrazen „?“ v poli Město",
        "znak „в“ (U+0432) nahrazen „?“ v poli Město", "znak „а“ (U+0430) nahrazen „?“ v poli Město"}},
      // Selectors, joiners, the word joiner, the byte order mark and the soft
      // hyphen between letters, and a selector of the ideographs' range.
      {"Pe\uFE0Ftr\u200DJa\u200Cn\u2060a\uFEFFb\u00ADc\U000E0100d", "PetrJanabcd", {}},
      {"\uFEFFBrno", "Brno", {}},
      {"\uFE0F", "", {}},
      // A letter with a selector after it is the letter.
      {"A\uFE0E", "A", {}},
      {"è\uFE0F", "e", {"znak „è“ nahrazen „e“ v poli Město"}},
      // A byte that is no UTF-8 is one "?" of its own.
      {"a\xF0\x9F"
       "b",
       "a??b",
       {"neplatný bajt 0xF0 nahrazen „?“ v poli Město", "neplatný bajt 0x9F nahrazen „?“ v poli Město"}},
  };
  for (const auto& c : cases) {
    const Fitted fitted = Fit(c.in, 40);
    EXPECT_EQ(fitted.utf8, c.out) << c.in;
    EXPECT_EQ(fitted.notices, c.notices) << c.in;
    // The field's own way gives the same.
    ShortStr<40> field;
    std::vector<ContactNotice> notices;
    FitToField(field, c.in, "Město", 7, notices);
    EXPECT_EQ(Utf8FromCp852(field.view()), c.out) << c.in;
    EXPECT_EQ(notices.size(), c.notices.size()) << c.in;
  }
}

TEST(Cp852FittingTest, CutsToTheFieldAndSaysSo) {
  EXPECT_EQ(Fit("Nové Město na Moravě", 20).notices, std::vector<std::string>{});
  const Fitted cut = Fit("Nové Město nad Metují", 20);
  EXPECT_EQ(cut.utf8, "Nové Město nad Metuj");
  EXPECT_EQ(cut.notices, std::vector<std::string>{"pole Město zkráceno na 20 znaků: „Nové Město nad Metuj“"});
  // A replacement of two letters counts both; a space at the cut goes.
  EXPECT_EQ(Fit("Ærø Ærø", 5).utf8, "AEro");
  // The count of characters takes its Czech form.
  EXPECT_EQ(Fit("Brno-sever", 4).notices, std::vector<std::string>{"pole Město zkráceno na 4 znaky: „Brno“"});
  EXPECT_EQ(Fit("Brno-sever", 1).notices, std::vector<std::string>{"pole Město zkráceno na 1 znak: „B“"});
}

// Writing into the field takes a shorter way for texts that need no notice;
// at every edge of that way it must give what the general one gives.
TEST(Cp852FittingTest, FillsAFieldAsTheGeneralFittingDoes) {
  const struct {
    std::string_view in;
    std::string_view out;
    std::vector<std::string> notices;
  } cases[] = {
      {"", "", {}},
      {"   ", "", {}},
      {"0123456789", "0123456789", {}},
      {"  0123456789   ", "0123456789", {}},
      {"\t0123456789\r\n", "0123456789", {}},
      {"Žluťoučký ", "Žluťoučký", {}},
      {" a  b ", "a  b", {}},
      {"01234567890", "0123456789", {"pole Město zkráceno na 10 znaků: „0123456789“"}},
      {"0123456789   x", "0123456789", {"pole Město zkráceno na 10 znaků: „0123456789“"}},
      {"012345678 x", "012345678", {"pole Město zkráceno na 10 znaků: „012345678“"}},
      {"Žluťoučký kůň", "Žluťoučký", {"pole Město zkráceno na 10 znaků: „Žluťoučký“"}},
      {"a\x01"
       "b",
       "a?b",
       {"řídicí znak nahrazen „?“ v poli Město"}},
      {"ab\x7F", "ab?", {"řídicí znak nahrazen „?“ v poli Město"}},
      {"ab\xC3", "ab?", {"neplatný bajt 0xC3 nahrazen „?“ v poli Město"}},
      {" è ", "e", {"znak „è“ nahrazen „e“ v poli Město"}},
  };
  for (const auto& c : cases) {
    ShortStr<10> field("XXXXXXXXXX");
    std::vector<ContactNotice> notices;
    FitToField(field, c.in, "Město", 7, notices);
    EXPECT_EQ(Utf8FromCp852(field.view()), c.out) << c.in;
    std::vector<std::string> texts;
    texts.reserve(notices.size());
    for (const auto& n : notices) texts.push_back(n.text);
    EXPECT_EQ(texts, c.notices) << c.in;
    // The record's bytes past the text stay zero, as the file keeps them.
    for (std::size_t i = field.size(); i < ShortStr<10>::kCapacity; ++i) EXPECT_EQ(field[i], '\0') << c.in;
    EXPECT_EQ(Fit(c.in, 10).utf8, c.out) << c.in;
  }
}

// The shorter way looks at eight bytes at a time and reads the letters of
// two bytes from a table: one character other than printable ASCII, at every
// place of texts shorter and longer than the field, must come out as the
// general fitting has it, notices and all.
TEST(Cp852FittingTest, FillsAFieldAsTheGeneralFittingDoesWhereverTheCharacterIs) {
  const std::string_view characters[] = {
      "á",         // a letter of the code page, two bytes
      "Ř",         // another page of the table
      "\xC2\xA0",  // no-break space, a byte of its own that is not a space
      "ñ",         // two bytes the code page lacks
      "\xC1\x81",  // an overlong A
      "\xC3",      // a lead byte on its own
      "\xC3(",     // a lead byte before ASCII
      "\xA1",      // a continuation byte on its own
      "€",         // three bytes the code page lacks
      "☺",         // a PC glyph of a byte below 32
      "\x01",
      "\x7F",
      "\t",
      "\xCC\x8C",      // a combining mark
      "\u00AD",        // a soft hyphen: a byte of the code page, but dropped
      "\uFE0F",        // a variation selector
      "\u2764\uFE0F",  // a picture of two characters
  };
  const std::string ascii = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
  for (const std::string_view character : characters) {
    for (std::size_t length = 0; length <= 44; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        const std::string text = ascii.substr(0, at) + std::string(character) + ascii.substr(at, length - at);
        std::vector<ContactNotice> expectedNotices;
        const std::string expected = FitToCp852(text, 40, "Poznámka", 3, expectedNotices);
        ShortStr<40> field(std::string(40, 'X'));
        std::vector<ContactNotice> notices;
        FitToField(field, text, "Poznámka", 3, notices);
        ASSERT_EQ(field.view(), expected) << text;
        ASSERT_EQ(notices.size(), expectedNotices.size()) << text;
        for (std::size_t i = 0; i < notices.size(); ++i) ASSERT_EQ(notices[i].text, expectedNotices[i].text) << text;
        for (std::size_t i = field.size(); i < ShortStr<40>::kCapacity; ++i) ASSERT_EQ(field[i], '\0') << text;
      }
    }
  }
}

TEST(Cp852FittingTest, KnowsTheFreeFieldsOtherFormatsFill) {
  const struct {
    std::string_view caption;
    FreeFieldRole role;
  } cases[] = {
      {"Firma", FreeFieldRole::kOrganisation},
      {"FIRMA", FreeFieldRole::kOrganisation},
      {" firma ", FreeFieldRole::kOrganisation},
      {"Narozeniny", FreeFieldRole::kBirthday},
      {"NAROZENINY", FreeFieldRole::kBirthday},
      {"Poznámka", FreeFieldRole::kNote},
      {"POZNÁMKA", FreeFieldRole::kNote},
      {"poznamka", FreeFieldRole::kNote},
      {"Firmy", FreeFieldRole::kOther},
      {"Vlastní 1", FreeFieldRole::kOther},
      {"", FreeFieldRole::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(RoleOfCaption(Cp852FromUtf8(c.caption)), c.role) << c.caption;
}

}  // namespace
}  // namespace dorano
