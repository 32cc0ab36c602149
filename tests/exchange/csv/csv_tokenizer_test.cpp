/*
 * Feeds text to the tokenizer and checks the records, their line numbers and the errors it
 * reports. Tokenize drives it as a caller must: Feed for each piece until an error comes, then
 * Finish once if there was none. Several tests repeat the same text in pieces of one or two bytes
 * and expect the same outcome as for the whole.
 */
#include "exchange/csv/csv_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorano {
namespace {

struct Tokenized {
  std::vector<CsvRecord> records;
  std::optional<CsvSyntaxError> error;
};

// Fed in pieces of piece bytes, so that every state meets a piece's end.
Tokenized Tokenize(std::string_view text, char delimiter = ',', std::size_t piece = 0) {
  Tokenized out;
  CsvTokenizer tokenizer(delimiter, [&](CsvRecord&& record) { out.records.push_back(std::move(record)); });
  // Zero stands for the whole text in one piece; used as a step it would never move the loop on.
  if (piece == 0) piece = text.size() + 1;
  for (std::size_t at = 0; at < text.size() && !out.error; at += piece)
    out.error = tokenizer.Feed(text.substr(at, piece));
  // Only the end of input can complete a last record without a line break, or show that a quote
  // was left open.
  if (!out.error) out.error = tokenizer.Finish();
  return out;
}

using Fields = std::vector<std::string>;

TEST(CsvTokenizerTest, SplitsRecordsAsRfc4180WritesThem) {
  // A lone CR ends a record just as LF and CRLF do, and inside quotes all of them become one line
  // feed. A blank line gives no record, but a line holding just "" gives one with a single empty
  // field.
  const struct {
    std::string_view text;
    std::vector<Fields> records;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b", "say \"hi\""}}},
      {"\"two\r\nlines\",x\n", {{"two\nlines", "x"}}},
      {"\"cr\ronly\"\n", {{"cr\nonly"}}},
      {",,\n", {{"", "", ""}}},
      {"\"\"\n", {{""}}},
      {"a,\"\"\n", {{"a", ""}}},
      {"\n\r\n\na\n\n", {{"a"}}},
      {" a , b \n", {{" a ", " b "}}},
      // Spreadsheets take stray quotes as they stand.
      {"ab\"c,\"x\"y\n", {{"ab\"c", "xy"}}},
      {"a;b,c\n", {{"a;b", "c"}}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
      const Tokenized out = Tokenize(c.text, ',', piece);
      EXPECT_FALSE(out.error) << testing::PrintToString(c.text);
      std::vector<Fields> fields;
      fields.reserve(out.records.size());
      for (const CsvRecord& record : out.records) fields.push_back(record.fields);
      EXPECT_EQ(fields, c.records) << testing::PrintToString(c.text) << " in pieces of " << piece;
    }
  }
}

TEST(CsvTokenizerTest, NumbersEachRecordByItsFirstLine) {
  const std::string text =
      "h1,h2\r\n"
      "\"one\r\ntwo\r\nthree\",x\r\n"
      "\r\n"
      "next,y\r\n"
      "\"a\nb\",z\n"
      "last,w";
  for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
    const Tokenized out = Tokenize(text, ',', piece);
    ASSERT_EQ(out.records.size(), 5u);
    std::vector<long> lines;
    lines.reserve(out.records.size());
    for (const CsvRecord& record : out.records) lines.push_back(record.line);
    EXPECT_EQ(lines, (std::vector<long>{1, 2, 6, 7, 9})) << "pieces of " << piece;
  }
}

TEST(CsvTokenizerTest, UsesTheDelimiterItIsGiven) {
  EXPECT_EQ(Tokenize("a;\"b;c\";d,e\n", ';').records.at(0).fields, (Fields{"a", "b;c", "d,e"}));
  EXPECT_EQ(Tokenize("a\tb c\t\n", '\t').records.at(0).fields, (Fields{"a", "b c", ""}));
}

TEST(CsvTokenizerTest, ReportsAnUnterminatedQuoteWhereItOpens) {
  const Tokenized out = Tokenize("a,b\nc,d\ne,\"open\nand on\nand on\n");
  if (!out.error) FAIL() << "no error reported";
  EXPECT_EQ(out.error->kind, CsvSyntaxError::Kind::UnterminatedQuote);
  EXPECT_EQ(out.error->line, 3);
  EXPECT_EQ(out.records.size(), 2u);
}

TEST(CsvTokenizerTest, RefusesARecordPastTheBound) {
  // From its quote on, this record has kMaxCsvRecordBytes + 1 bytes, and its length is reported
  // rather than the missing closing quote. The one that fits has exactly kMaxCsvRecordBytes, both
  // quotes included, before its line break.
  std::string text = "a\n\"";
  text.append(kMaxCsvRecordBytes, 'x');
  const Tokenized out = Tokenize(text, ',', 65536);
  if (!out.error) FAIL() << "no error reported";
  EXPECT_EQ(out.error->kind, CsvSyntaxError::Kind::RecordTooLong);
  EXPECT_EQ(out.error->line, 2);
  // Just within the bound is fine.
  const std::string fits = "\"" + std::string(kMaxCsvRecordBytes - 2, 'x') + "\"\n";
  EXPECT_FALSE(Tokenize(fits).error);
}

}  // namespace
}  // namespace dorano
