#include "reports/csv_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace em5::reports {
namespace {

// Whatever the separator, a field holding either of ',' and ';' is quoted:
// a spreadsheet's import that tries both separators keeps it one field.
TEST(CsvWriterTest, QuotesFieldsAsRfc4180Says) {
  const struct {
    char separator;
    std::string_view field;
    std::string_view written;
  } cases[] = {
      {';', "12,34", "\"12,34\""},
      {',', "12,34", "\"12,34\""},
      {';', "a;b", "\"a;b\""},
      {',', "a;b", "\"a;b\""},
      {';', "12.34", "12.34"},
      {';', R"(ПНО "Наладка")", R"("ПНО ""Наладка""")"},
      {';', "две\r\nстроки", "\"две\r\nстроки\""},
      {',', "", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    CsvWriter(out, c.separator).field(c.field).field("1").endRow();
    EXPECT_EQ(out, std::string(c.written) + c.separator + "1\r\n") << c.field;
  }
}

TEST(CsvWriterTest, FieldsWrittenByAppendersAndOneFieldPerCharacter) {
  std::string out;
  const auto write = [](std::string_view text) {
    return [text](char* to) { return std::copy(text.begin(), text.end(), to); };
  };
  CsvWriter csv(out, ';');
  csv.characterFields("10").fieldFrom(3, write("a;b")).fieldFrom(4, write("12,5"));
  csv.plainFieldFrom(10, write("2017-03-05"));
  csv.plainField("7").characterFields("").characterFields("011").endRow();
  csv.characterFields("1").fieldFrom(24, write(R"(ПНО "Наладка")")).endRow();
  EXPECT_EQ(out, "1;0;\"a;b\";\"12,5\";2017-03-05;7;0;1;1\r\n1;\"ПНО \"\"Наладка\"\"\"\r\n");
}

// Rows far longer than the room made for a row at first, with quotes to
// double at its end, and rows after them.
TEST(CsvWriterTest, LongRowsKeepEveryField) {
  std::string out;
  CsvWriter csv(out, ',');
  const std::string quotes(700, '"');
  const std::string letters(1500, 'a');
  csv.plainField("1").field(letters).field(quotes).endRow();
  csv.characterFields(std::string(400, '0')).endRow();
  csv.plainField("2").endRow();
  std::string expected = "1," + letters + ",\"" + std::string(1400, '"') + "\"\r\n0";
  for (int i = 1; i < 400; ++i) expected += ",0";
  EXPECT_EQ(out, expected + "\r\n2\r\n");
}

TEST(CsvWriterTest, SemicolonWhereTheDecimalSeparatorIsAComma) {
  EXPECT_EQ(CsvFieldSeparator(","), ';');
  EXPECT_EQ(CsvFieldSeparator("."), ',');
  EXPECT_EQ(CsvFieldSeparator("٫"), ',');
}

}  // namespace
}  // namespace em5::reports
