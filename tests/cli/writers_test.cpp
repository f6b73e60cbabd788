// The JSON and CSV writers em5-cli prints with.
#include <gtest/gtest.h>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

namespace em5::cli {
namespace {

TEST(JsonWriterTest, EscapesWhatJsonRequiresAndPassesUtf8Through) {
  const struct {
    std::string_view text;
    std::string_view escaped;
  } cases[] = {
      {"ЦИКЛ", "ЦИКЛ"},
      {R"(ПНО "Наладка")", R"(ПНО \"Наладка\")"},
      {R"(C:\dumps)", R"(C:\\dumps)"},
      {"a\nb\tc\rd", R"(a\nb\tc\rd)"},
      {std::string_view("\x01\x1f", 2), R"(\u0001\u001f)"},
  };
  for (const auto& c : cases) {
    std::string out;
    JsonWriter::AppendEscaped(out, c.text);
    EXPECT_EQ(out, c.escaped) << c.text;
  }
}

TEST(JsonWriterTest, StringsWrittenByAppendersAreEscapedWhereTheyNeedIt) {
  std::string out;
  const auto write = [](std::string_view text) { return [text](std::string& to) { to += text; }; };
  JsonWriter(out, 0).beginArray().stringFrom(write("12,5")).stringFrom(write("\"\\\x01")).endArray();
  EXPECT_EQ(out, "[\"12,5\",\"\\\"\\\\\\u0001\"]");
}

TEST(JsonWriterTest, KeepsMemberOrderAndIndentsOnlyUpToItsDepth) {
  std::string out;
  JsonWriter json(out, 1);
  json.beginObject().key("z").number(-1).key("a").beginArray().string("x").boolean(true).null().endArray();
  json.key("empty").beginObject().endObject().endObject();
  EXPECT_EQ(out, "{\n  \"z\": -1,\n  \"a\": [\"x\",true,null],\n  \"empty\": {}\n}");
}

TEST(CsvWriterTest, QuotesFieldsAsRfc4180Says) {
  const struct {
    char separator;
    std::string_view field;
    std::string_view written;
  } cases[] = {
      {';', "12,34", "12,34"},
      {',', "12,34", "\"12,34\""},
      {';', "a;b", "\"a;b\""},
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
  const auto write = [](std::string_view text) { return [text](std::string& to) { to += text; }; };
  CsvWriter csv(out, ';');
  csv.characterFields("10").fieldFrom(write("a;b")).fieldFrom(write("12,5")).plainFieldFrom(write("2017-03-05"));
  csv.plainField("7").characterFields("").characterFields("011").endRow();
  csv.characterFields("1").endRow();
  EXPECT_EQ(out, "1;0;\"a;b\";12,5;2017-03-05;7;0;1;1\r\n1\r\n");
}

TEST(CsvWriterTest, SemicolonWhereTheDecimalSeparatorIsAComma) {
  EXPECT_EQ(CsvFieldSeparator(","), ';');
  EXPECT_EQ(CsvFieldSeparator("."), ',');
  EXPECT_EQ(CsvFieldSeparator("٫"), ',');
}

// What reaches a terminal holds no control character and only UTF-8; JSON
// gets valid UTF-8 and escapes the control characters itself.
TEST(TerminalTextTest, ControlCharactersAndBytesThatAreNotUtf8AreShownEscaped) {
  const struct {
    std::string_view bytes;
    std::string_view terminal;
    std::string_view json;
  } cases[] = {
      {"РПК_05.03.2017.bin", "РПК_05.03.2017.bin", "РПК_05.03.2017.bin"},
      {"a.bin\n — принят", "a.bin\\n — принят", "a.bin\n — принят"},
      {"x\ny\rz\tw", R"(x\ny\rz\tw)", "x\ny\rz\tw"},
      {"\x1b]0;title\x07\x7f", R"(\x1B]0;title\x07\x7F)", "\x1b]0;title\x07\x7f"},
      {"\xc2\x9b" "2J", R"(\u009B2J)", "\xc2\x9b" "2J"},
      {"\xd0\xcf\xca" ".bin", R"(\xD0\xCF\xCA.bin)", R"(\xD0\xCF\xCA.bin)"},
      {"\xc0\x80", R"(\xC0\x80)", R"(\xC0\x80)"},
      {std::string_view("\0z", 2), R"(\x00z)", std::string_view("\0z", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.bytes), c.terminal) << c.terminal;
    EXPECT_EQ(Utf8Text(c.bytes), c.json) << c.terminal;
  }
}

}  // namespace
}  // namespace em5::cli
