/*
 * Answers two questions from constant tables: which text belongs to a date, and which first names
 * such a text holds. NameDayFor picks the month's array through kMonths and then the day's entry
 * by its position, so the order of the lines is the calendar itself. NamesInNameDay cuts a text at
 * its separators and drops the parts that are holidays or feasts. The two functions share no
 * changing state and need no order of calls. The result of the first can go straight into the
 * second, where an empty text gives an empty list.
 */
#include "text/name_days.h"

#include <array>
#include <span>

#include "text/cp852.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

using namespace dorano::literals;

// One array per month, one entry per day, 1 January to 31 December.
constexpr std::string_view kJanuary[] = {
    "Nový rok"_cp,     // 1
    "Karina"_cp,       // 2
    "Radmila"_cp,      // 3
    "Diana"_cp,        // 4
    "Dalimil"_cp,      // 5
    "Tři králové"_cp,  // 6
    "Vilma"_cp,        // 7
    "Čestmír"_cp,      // 8
    "Vladan"_cp,       // 9
    "Břetislav"_cp,    // 10
    "Bohdana"_cp,      // 11
    "Pravoslav"_cp,    // 12
    "Edita"_cp,        // 13
    "Radovan"_cp,      // 14
    "Alice"_cp,        // 15
    "Ctirad"_cp,       // 16
    "Drahoslav"_cp,    // 17
    "Vladislav"_cp,    // 18
    "Doubravka"_cp,    // 19
    "Ilona"_cp,        // 20
    "Býla"_cp,         // 21
    "Slavomír"_cp,     // 22
    "Zdeněk"_cp,       // 23
    "Milena"_cp,       // 24
    "Miloš"_cp,        // 25
    "Zora"_cp,         // 26
    "Ingrid"_cp,       // 27
    "Otýlie"_cp,       // 28
    "Zdislava"_cp,     // 29
    "Robin"_cp,        // 30
    "Marika"_cp,       // 31
};

// Twenty-eight entries, and the length matters: NameDayFor takes it as the last valid day, so 29
// February comes back empty. A 29th line here would give that date a text in every year, since the
// lookup is never told the year.
constexpr std::string_view kFebruary[] = {
    "Hynek"_cp,      // 1
    "Nela"_cp,       // 2
    "Blažej"_cp,     // 3
    "Jarmila"_cp,    // 4
    "Dobromila"_cp,  // 5
    "Vanda"_cp,      // 6
    "Veronika"_cp,   // 7
    "Milada"_cp,     // 8
    "Apolena"_cp,    // 9
    "Mojmír"_cp,     // 10
    "Božena"_cp,     // 11
    "Slavěna"_cp,    // 12
    "Věnceslav"_cp,  // 13
    "Valentýn"_cp,   // 14
    "Jiřina"_cp,     // 15
    "Ljuba"_cp,      // 16
    "Miloslava"_cp,  // 17
    "Gizela"_cp,     // 18
    "Patrik"_cp,     // 19
    "Oldřich"_cp,    // 20
    "Lenka"_cp,      // 21
    "Petr"_cp,       // 22
    "Svatopluk"_cp,  // 23
    "Matěj"_cp,      // 24
    "Liliana"_cp,    // 25
    "Dorota"_cp,     // 26
    "Alexandr"_cp,   // 27
    "Lumír"_cp,      // 28
};

// The 14th and the 16th hold two names each. The separator is the word "a" with a space on both
// sides, so the last letter of "Elena" on the 16th is not taken for one, and the entry splits into
// "Elena" and "Herbert".
constexpr std::string_view kMarch[] = {
    "Bedřich"_cp,          // 1
    "Anežka"_cp,           // 2
    "Kamil"_cp,            // 3
    "Stela"_cp,            // 4
    "Kazimír"_cp,          // 5
    "Miroslav"_cp,         // 6
    "Tomáš"_cp,            // 7
    "Gabriela"_cp,         // 8
    "Františka"_cp,        // 9
    "Viktorie"_cp,         // 10
    "Anděla"_cp,           // 11
    "Řehoř"_cp,            // 12
    "Růžena"_cp,           // 13
    "Rút a Matylda"_cp,    // 14
    "Ida"_cp,              // 15
    "Elena a Herbert"_cp,  // 16
    "Vlastimil"_cp,        // 17
    "Eduard"_cp,           // 18
    "Josef"_cp,            // 19
    "Světlana"_cp,         // 20
    "Radek"_cp,            // 21
    "Leona"_cp,            // 22
    "Ivona"_cp,            // 23
    "Gabriel"_cp,          // 24
    "Marian"_cp,           // 25
    "Emanuel"_cp,          // 26
    "Dita"_cp,             // 27
    "Soňa"_cp,             // 28
    "Taťána"_cp,           // 29
    "Arnošt"_cp,           // 30
    "Kvido"_cp,            // 31
};

// Thirty entries, so day 31 is refused here though March has it. The two names of the 7th share
// one entry; on lines of their own they would move every later name of the month by a day.
constexpr std::string_view kApril[] = {
    "Hugo"_cp,              // 1
    "Erika"_cp,             // 2
    "Richard"_cp,           // 3
    "Ivana"_cp,             // 4
    "Miroslava"_cp,         // 5
    "Vendula"_cp,           // 6
    "Heřman a Hermína"_cp,  // 7
    "Ema"_cp,               // 8
    "Dušan"_cp,             // 9
    "Darja"_cp,             // 10
    "Izabela"_cp,           // 11
    "Julius"_cp,            // 12
    "Aleš"_cp,              // 13
    "Vincenc"_cp,           // 14
    "Anastázie"_cp,         // 15
    "Irena"_cp,             // 16
    "Rudolf"_cp,            // 17
    "Valérie"_cp,           // 18
    "Rostislav"_cp,         // 19
    "Marcela"_cp,           // 20
    "Alexandra"_cp,         // 21
    "Evženie"_cp,           // 22
    "Vojtěch"_cp,           // 23
    "Jiří"_cp,              // 24
    "Marek"_cp,             // 25
    "Oto"_cp,               // 26
    "Jaroslav"_cp,          // 27
    "Vlastislav"_cp,        // 28
    "Robert"_cp,            // 29
    "Blahoslav"_cp,         // 30
};

// The 1st and the 8th hold a holiday with no first name beside it. NamesInNameDay finds no
// separator there, sees one part with a space inside and returns an empty list, although
// NameDayFor does return a text.
constexpr std::string_view kMay[] = {
    "Svátek práce"_cp,   // 1
    "Zikmund"_cp,        // 2
    "Alexej"_cp,         // 3
    "Květoslav"_cp,      // 4
    "Klaudie"_cp,        // 5
    "Radoslav"_cp,       // 6
    "Stanislav"_cp,      // 7
    "Státní svátek"_cp,  // 8
    "Ctibor"_cp,         // 9
    "Blažena"_cp,        // 10
    "Svatava"_cp,        // 11
    "Pankrác"_cp,        // 12
    "Servác"_cp,         // 13
    "Bonifác"_cp,        // 14
    "Žofie"_cp,          // 15
    "Přemysl"_cp,        // 16
    "Aneta"_cp,          // 17
    "Nataša"_cp,         // 18
    "Ivo"_cp,            // 19
    "Zbyšek"_cp,         // 20
    "Monika"_cp,         // 21
    "Emil"_cp,           // 22
    "Vladimír"_cp,       // 23
    "Jana"_cp,           // 24
    "Viola"_cp,          // 25
    "Filip"_cp,          // 26
    "Valdemar"_cp,       // 27
    "Vilém"_cp,          // 28
    "Maxmilián"_cp,      // 29
    "Ferdinand"_cp,      // 30
    "Kamila"_cp,         // 31
};

// "Petr" on the 29th also stands alone on 22 February. A name can therefore belong to more than
// one date, and a search for all dates of a name can't stop at its first match.
constexpr std::string_view kJune[] = {
    "Laura"_cp,           // 1
    "Jarmil"_cp,          // 2
    "Tamara"_cp,          // 3
    "Dalibor"_cp,         // 4
    "Dobroslav"_cp,       // 5
    "Norbert"_cp,         // 6
    "Iveta a Slavoj"_cp,  // 7
    "Medard"_cp,          // 8
    "Stanislava"_cp,      // 9
    "Gita"_cp,            // 10
    "Bruno"_cp,           // 11
    "Antonie"_cp,         // 12
    "Antonín"_cp,         // 13
    "Roland"_cp,          // 14
    "Vít"_cp,             // 15
    "Zbyněk"_cp,          // 16
    "Adolf"_cp,           // 17
    "Milan"_cp,           // 18
    "Leoš"_cp,            // 19
    "Květa"_cp,           // 20
    "Alois"_cp,           // 21
    "Pavla"_cp,           // 22
    "Zdeňka"_cp,          // 23
    "Jan"_cp,             // 24
    "Ivan"_cp,            // 25
    "Adriana"_cp,         // 26
    "Ladislav"_cp,        // 27
    "Lubomír"_cp,         // 28
    "Petr a Pavel"_cp,    // 29
    "Šárka"_cp,           // 30
};

// The 5th and the 6th carry the same text, which 8 May and 28 October have too. An entry's text
// therefore does not identify its date; the lookup works from date to text only.
constexpr std::string_view kJuly[] = {
    "Jaroslava"_cp,        // 1
    "Patricie"_cp,         // 2
    "Radomír"_cp,          // 3
    "Prokop"_cp,           // 4
    "Státní svátek"_cp,    // 5
    "Státní svátek"_cp,    // 6
    "Bohuslava"_cp,        // 7
    "Nora"_cp,             // 8
    "Drahoslava"_cp,       // 9
    "Libuše a Amálie"_cp,  // 10
    "Olga"_cp,             // 11
    "Bořek"_cp,            // 12
    "Markéta"_cp,          // 13
    "Karolína"_cp,         // 14
    "Jindřich"_cp,         // 15
    "Luboš"_cp,            // 16
    "Martina"_cp,          // 17
    "Drahomíra"_cp,        // 18
    "Čeněk"_cp,            // 19
    "Ilja"_cp,             // 20
    "Vítězslav"_cp,        // 21
    "Magdaléna"_cp,        // 22
    "Libor"_cp,            // 23
    "Kristýna"_cp,         // 24
    "Jakub"_cp,            // 25
    "Anna"_cp,             // 26
    "Věroslav"_cp,         // 27
    "Viktor"_cp,           // 28
    "Marta"_cp,            // 29
    "Bořivoj"_cp,          // 30
    "Ignác"_cp,            // 31
};

// Every entry of this month is a single word, so NamesInNameDay meets no separator and returns
// each text whole, as its one name.
constexpr std::string_view kAugust[] = {
    "Oskar"_cp,       // 1
    "Gustav"_cp,      // 2
    "Miluše"_cp,      // 3
    "Dominik"_cp,     // 4
    "Kristian"_cp,    // 5
    "Oldřiška"_cp,    // 6
    "Lada"_cp,        // 7
    "Soběslav"_cp,    // 8
    "Roman"_cp,       // 9
    "Vavřinec"_cp,    // 10
    "Zuzana"_cp,      // 11
    "Klára"_cp,       // 12
    "Alena"_cp,       // 13
    "Alan"_cp,        // 14
    "Hana"_cp,        // 15
    "Jáchym"_cp,      // 16
    "Petra"_cp,       // 17
    "Helena"_cp,      // 18
    "Ludvík"_cp,      // 19
    "Bernard"_cp,     // 20
    "Johana"_cp,      // 21
    "Bohuslav"_cp,    // 22
    "Sandra"_cp,      // 23
    "Bartoloměj"_cp,  // 24
    "Radim"_cp,       // 25
    "Luděk"_cp,       // 26
    "Otakar"_cp,      // 27
    "Augustýn"_cp,    // 28
    "Evelína"_cp,     // 29
    "Vladěna"_cp,     // 30
    "Pavlína"_cp,     // 31
};

// The 28th holds a name and a holiday. The comma keeps them apart: "Václav" stays, and the rest is
// dropped because a space remains inside it after trimming. Without the comma the three words
// would be one part, and the name would be lost with the holiday.
constexpr std::string_view kSeptember[] = {
    "Linda a Samuel"_cp,         // 1
    "Adéla"_cp,                  // 2
    "Bronislav"_cp,              // 3
    "Jindřiška"_cp,              // 4
    "Boris"_cp,                  // 5
    "Boleslav"_cp,               // 6
    "Regína"_cp,                 // 7
    "Mariana"_cp,                // 8
    "Daniela"_cp,                // 9
    "Irma"_cp,                   // 10
    "Denisa"_cp,                 // 11
    "Marie"_cp,                  // 12
    "Lubor"_cp,                  // 13
    "Radka"_cp,                  // 14
    "Jolana"_cp,                 // 15
    "Ludmila"_cp,                // 16
    "Naděžda"_cp,                // 17
    "Kryštof"_cp,                // 18
    "Zita"_cp,                   // 19
    "Oleg"_cp,                   // 20
    "Matouš"_cp,                 // 21
    "Darina"_cp,                 // 22
    "Berta"_cp,                  // 23
    "Jaromír"_cp,                // 24
    "Zlata"_cp,                  // 25
    "Andrea"_cp,                 // 26
    "Jonáš"_cp,                  // 27
    "Václav, Státní svátek"_cp,  // 28
    "Michal"_cp,                 // 29
    "Jeroným"_cp,                // 30
};

// On the 28th the holiday stands alone, so that date yields no name, unlike 28 September. The 2nd,
// the 9th and the 27th yield two names each.
constexpr std::string_view kOctober[] = {
    "Igor"_cp,             // 1
    "Olivie a Oliver"_cp,  // 2
    "Bohumil"_cp,          // 3
    "František"_cp,        // 4
    "Eliška"_cp,           // 5
    "Hanuš"_cp,            // 6
    "Justýna"_cp,          // 7
    "Věra"_cp,             // 8
    "Štefan a Sára"_cp,    // 9
    "Marina"_cp,           // 10
    "Andrej"_cp,           // 11
    "Marcel"_cp,           // 12
    "Renáta"_cp,           // 13
    "Agáta"_cp,            // 14
    "Tereza"_cp,           // 15
    "Havel"_cp,            // 16
    "Hedvika"_cp,          // 17
    "Lukáš"_cp,            // 18
    "Michaela"_cp,         // 19
    "Vendelín"_cp,         // 20
    "Brigita"_cp,          // 21
    "Sabina"_cp,           // 22
    "Teodor"_cp,           // 23
    "Nina"_cp,             // 24
    "Beáta"_cp,            // 25
    "Erik"_cp,             // 26
    "Šarlota a Zoe"_cp,    // 27
    "Státní svátek"_cp,    // 28
    "Silvie"_cp,           // 29
    "Tadeáš"_cp,           // 30
    "Štěpánka"_cp,         // 31
};

// The 17th, traced: the comma of "Mahulena, Státní svátek" is at index 8, so the first part is
// indexes 0 to 7 and the next begins at 9. The 2nd has two words and no separator, and so gives no
// name.
constexpr std::string_view kNovember[] = {
    "Felix"_cp,                    // 1
    "Památka zesnulých"_cp,        // 2
    "Hubert"_cp,                   // 3
    "Karel"_cp,                    // 4
    "Miriam"_cp,                   // 5
    "Liběna"_cp,                   // 6
    "Saskie"_cp,                   // 7
    "Bohumír"_cp,                  // 8
    "Bohdan"_cp,                   // 9
    "Evžen"_cp,                    // 10
    "Martin"_cp,                   // 11
    "Benedikt"_cp,                 // 12
    "Tibor"_cp,                    // 13
    "Sáva"_cp,                     // 14
    "Leopold"_cp,                  // 15
    "Otmar"_cp,                    // 16
    "Mahulena, Státní svátek"_cp,  // 17
    "Romana"_cp,                   // 18
    "Alžběta"_cp,                  // 19
    "Nikola"_cp,                   // 20
    "Albert"_cp,                   // 21
    "Cecílie"_cp,                  // 22
    "Klement"_cp,                  // 23
    "Emílie"_cp,                   // 24
    "Kateřina"_cp,                 // 25
    "Artur"_cp,                    // 26
    "Xenie"_cp,                    // 27
    "René"_cp,                     // 28
    "Zina"_cp,                     // 29
    "Ondřej"_cp,                   // 30
};

// On the 26th the feast comes first and the name after the slash, so the first part is dropped and
// "Štěpán" kept. The full stops in "2. sv." separate nothing. The 25th is a feast alone and gives
// no name.
constexpr std::string_view kDecember[] = {
    "Iva"_cp,                      // 1
    "Blanka"_cp,                   // 2
    "Svatoslav"_cp,                // 3
    "Barbora"_cp,                  // 4
    "Jitka"_cp,                    // 5
    "Mikuláš"_cp,                  // 6
    "Ambrož a Benjamín"_cp,        // 7
    "Květoslava"_cp,               // 8
    "Vratislav"_cp,                // 9
    "Julie"_cp,                    // 10
    "Dana"_cp,                     // 11
    "Simona"_cp,                   // 12
    "Lucie"_cp,                    // 13
    "Lýdie"_cp,                    // 14
    "Radana a Radan"_cp,           // 15
    "Albína"_cp,                   // 16
    "Daniel"_cp,                   // 17
    "Miloslav"_cp,                 // 18
    "Ester"_cp,                    // 19
    "Dagmar"_cp,                   // 20
    "Natálie"_cp,                  // 21
    "Šimon"_cp,                    // 22
    "Vlasta"_cp,                   // 23
    "Adam a Eva"_cp,               // 24
    "1. sv. vánoční"_cp,           // 25
    "2. sv. vánoční / Štěpán"_cp,  // 26
    "Žaneta"_cp,                   // 27
    "Bohumila"_cp,                 // 28
    "Judita"_cp,                   // 29
    "David"_cp,                    // 30
    "Silvestr"_cp,                 // 31
};

// January is at index 0, hence the "month - 1" in the lookup. Spans let arrays of 28, 30 and 31
// entries stand in one table, each bringing its own length, which is the day limit. They point at
// the arrays above without copying them, which works because those exist for the whole run of the
// program.
constexpr std::array<std::span<const std::string_view>, 12> kMonths = {
    kJanuary, kFebruary, kMarch, kApril, kMay, kJune, kJuly, kAugust, kSeptember, kOctober, kNovember, kDecember,
};

}  // namespace

// Both numbers count from 1. Swapped arguments often go unnoticed, because they may form another
// valid date: (3, 12) gives "Svatoslav" for 3 December, (12, 3) gives "Řehoř" for 12 March. The
// returned view points at constant text and stays valid for the whole run.
std::string_view NameDayFor(uint16_t day, uint16_t month) {
  // The month is checked first because it selects the array whose length then limits the day.
  // Month 0 has to be refused here, as "month - 1" would otherwise index far outside the table.
  if (month < 1 || month > kMonths.size()) return {};
  const std::span<const std::string_view> days = kMonths[month - 1];
  // The limit is the month's own length: 31 passes for July and fails for June, which has 30
  // entries.
  if (day < 1 || day > days.size()) return {};
  return days[day - 1];
}

// The results are views into text, not copies, so the characters behind text must outlive the
// list. Repeated names are kept as they come.
std::vector<std::string_view> NamesInNameDay(std::string_view text) {
  std::vector<std::string_view> names;
  // Trimming has to precede the search for a space: the part after a comma usually begins with
  // one, and a single name would otherwise be taken for several words. Empty parts, as between two
  // adjacent separators, are dropped.
  const auto takePart = [&](std::string_view part) {
    part = Trimmed(part, " ");
    if (!part.empty() && part.find(' ') == std::string_view::npos) names.push_back(part);
  };
  std::size_t start = 0;
  // start marks where the current part begins, and i looks for the separator that ends it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t separatorLength = 0;
    if (text[i] == ',' || text[i] == '/') separatorLength = 1;
    // Near the end of text, substr returns fewer than three characters, which can't equal the
    // separator, so no length check is needed.
    if (text.substr(i, 3) == " a ") separatorLength = 3;
    if (separatorLength == 0) continue;
    takePart(text.substr(start, i - start));
    start = i + separatorLength;
    // The loop's ++i then lands on the first character of the next part. In "Adam a Eva" the
    // separator is found at index 4, start becomes 7, i becomes 6, and the scan goes on at the
    // "E".
    i = start - 1;
  }
  // The last part has no separator after it, and a text without separators arrives here whole.
  // After a trailing separator start equals the size, and the empty part is dropped.
  takePart(text.substr(start));
  return names;
}

}  // namespace dorano
