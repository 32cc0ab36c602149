/*
 * Checks how one CSV record becomes a contact and then a card. The header cells are recognised as
 * columns, the record's cells are read through them, and a value no field takes is kept as a named
 * unmapped value. An Outlook and a Google record go straight in as cells, with no tokenizer
 * between; the last test converts the Outlook contact under three sets of free field captions and
 * compares fields and notices.
 */
#include "exchange/csv/csv_contact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/contact/contact_to_card.h"
#include "support/captions.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::Captions;

Contact FromCsv(const std::vector<std::string>& header, const std::vector<std::string>& cells) {
  return ContactFromRecord(RecogniseColumns(header), CsvRecord{2, cells});
}

std::string Unmapped(const Contact& contact) {
  std::string text;
  for (const UnmappedValue& value : contact.unmapped)
    text += (text.empty() ? "" : ", ") + value.name + "=" + value.text;
  return text;
}

// An Outlook record with every column a card keeps only in a free field, a
// Custom column no field takes, and what Outlook writes where it has nothing.
const std::vector<std::string> kOutlookHeader = {"Title",          "First Name",  "Last Name",   "Suffix",
                                                 "Nickname",       "Job Title",   "Anniversary", "Categories",
                                                 "Home Street",    "Home City",   "Home State",  "Home Country/Region",
                                                 "E-mail Address", "E-mail Type", "Custom 1",    "User 2",
                                                 "Birthday",       "Gender",      "Sensitivity"};
// Cells stand in the order of kOutlookHeader, 19 in each list. The last four hold what counts as
// nothing: an empty cell, the date 0/0/00, Unspecified and Normal.
const std::vector<std::string> kOutlookRecord = {"Ing.",
                                                 "Jan",
                                                 "Novák",
                                                 "Ph.D.",
                                                 "Honza",
                                                 "ředitel",
                                                 "5.6.2001",
                                                 "Rodina;Práce",
                                                 "Dlouhá 1",
                                                 "Praha",
                                                 "Středočeský",
                                                 "Česko",
                                                 "jan@novak.cz; jan@firma.cz",
                                                 "SMTP",
                                                 "modrá",
                                                 "",
                                                 "0/0/00",
                                                 "Unspecified",
                                                 "Normal"};

TEST(CsvContactTest, ReadsTheColumnsOfFreeFieldValues) {
  const Contact contact = FromCsv(kOutlookHeader, kOutlookRecord);
  EXPECT_EQ(contact.titles, "Ing., Ph.D.");
  EXPECT_EQ(contact.nickname, "Honza");
  EXPECT_EQ(contact.jobTitle, "ředitel");
  EXPECT_EQ(contact.anniversary, "5.6.2001");
  EXPECT_EQ(contact.categories, "Rodina, Práce");
  ASSERT_EQ(contact.addresses.size(), 1u);
  EXPECT_EQ(contact.addresses[0].region, "Středočeský");
  EXPECT_EQ(contact.addresses[0].country, "Česko");
  EXPECT_EQ(contact.emails, (std::vector<std::string>{"jan@novak.cz", "jan@firma.cz"}));
  // The date 0/0/00 means no birthday: it leaves the field empty and is not listed among the
  // unmapped values either.
  EXPECT_EQ(contact.birthday, "");
  // Custom 1 alone is left over. SMTP, Unspecified and Normal are dropped without a notice, and
  // the empty User 2 makes no entry.
  EXPECT_EQ(Unmapped(contact), "Custom 1=modrá");
  EXPECT_TRUE(contact.notices.empty());
}

// Google writes anniversaries as events labelled so, several groups in one
// cell with its own starred, and labels for what other columns hold.
TEST(CsvContactTest, ReadsGoogleEventsLabelsAndCustomFields) {
  const Contact contact =
      FromCsv({"Name Prefix", "First Name", "Middle Name", "Last Name", "Name Suffix", "Labels", "Event 1 - Label",
               "Event 1 - Value", "Event 2 - Label", "Event 2 - Value", "Custom Field 1 - Label",
               "Custom Field 1 - Value", "Organization Title", "Address 1 - Formatted", "Address 1 - Country",
               "E-mail 1 - Label", "E-mail 1 - Value", "Photo", ""},
              {"Mgr.", "Eva", "Marie", "Svobodová", "", "* myContacts ::: * starred ::: Rodina", "Anniversary",
               "2010-06-15", "Promoce", "2008-06-30", "Oblíbená barva", "zelená", "majitelka", "Česko", "Česko",
               "* Home", "eva@x.cz ::: eva@y.cz, eva@z.cz", "https://example.com/photo.jpg", "navíc"});
  EXPECT_EQ(contact.titles, "Mgr.");
  // The star before a group is stripped and myContacts is dropped, so two of the three groups in
  // the cell remain.
  EXPECT_EQ(contact.categories, "starred, Rodina");
  // The label cell decides what its value is: Event 1 is labelled Anniversary and fills the field,
  // while Event 2, labelled Promoce, stays unmapped.
  EXPECT_EQ(contact.anniversary, "2010-06-15");
  EXPECT_EQ(contact.jobTitle, "majitelka");
  ASSERT_EQ(contact.addresses.size(), 1u);
  EXPECT_EQ(contact.addresses[0].country, "Česko");
  EXPECT_EQ(contact.emails, (std::vector<std::string>{"eva@x.cz", "eva@y.cz", "eva@z.cz"}));
  // Leftovers come in column order under the header of the value column, not under the label
  // beside it, so zelená is filed without Oblíbená barva. The 19th column has an empty header and
  // is named by its position.
  EXPECT_EQ(Unmapped(contact),
            "Middle Name=Marie, Event 2 - Value=2008-06-30, Custom Field 1 - Value=zelená, sloupec 19=navíc");
}

// The same record into card files whose captions claim some of its values or
// none: each claimed value in its field, the rest named in one line.
TEST(CsvContactTest, PutsEachValueWhereACaptionClaimsItAndNamesTheRestInOneLine) {
  const Contact contact = FromCsv(kOutlookHeader, kOutlookRecord);
  const struct {
    CustomLabels captions;
    std::vector<std::string> fields;
    std::vector<std::string> notices;
  } cases[] = {
      {Captions("Titul", "Funkce", "E-mail 2"),
       {"Ing., Ph.D.", "ředitel", "jan@firma.cz"},
       {"nepřevzato: Custom 1 „modrá“, kraj „Středočeský“, Přezdívka „Honza“, Výročí „5. 6. 2001“, Skupina "
        "„Rodina, Práce“, Země „Česko“"}},
      {Captions("Přezdívka", "Skupina", "Země"),
       {"Honza", "Rodina, Práce", "Česko"},
       {"druhý e-mail nepřevzat: jan@firma.cz",
        "nepřevzato: Custom 1 „modrá“, kraj „Středočeský“, Titul „Ing., Ph.D.“, Funkce „ředitel“, Výročí „5. 6. "
        "2001“"}},
      {Captions("Firma", "Výročí", "Poznámka"),
       {"", "5. 6. 2001", ""},
       {"druhý e-mail nepřevzat: jan@firma.cz",
        "nepřevzato: Custom 1 „modrá“, kraj „Středočeský“, Titul „Ing., Ph.D.“, Přezdívka „Honza“, Funkce "
        "„ředitel“, Skupina „Rodina, Práce“, Země „Česko“"}},
  };
  for (const auto& c : cases) {
    const ConvertedContact converted = ContactToCard(contact, c.captions);
    // Ends the test before the card is dereferenced if the conversion gave none.
    ASSERT_TRUE(converted.card);
    const Card& card = *converted.card;
    EXPECT_EQ(Utf8FromCp852(card.email), "jan@novak.cz");
    EXPECT_EQ((std::vector<std::string>{Utf8FromCp852(card.custom1), Utf8FromCp852(card.custom2),
                                        Utf8FromCp852(card.custom3)}),
              c.fields);
    std::vector<std::string> notices;
    notices.reserve(converted.notices.size());
    for (const ContactNotice& notice : converted.notices) notices.push_back(notice.text);
    EXPECT_EQ(notices, c.notices) << c.fields[0];
  }
}

}  // namespace
}  // namespace dorano
