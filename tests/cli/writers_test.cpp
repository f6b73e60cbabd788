// The JSON writer and the terminal texts em5-cli prints with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "cli/listing_forms.h"
#include "cli/output_buffer.h"
#include "files/terminal_text.h"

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
  const auto write = [](std::string_view text) {
    return [text](char* to) { return std::copy(text.begin(), text.end(), to); };
  };
  JsonWriter(out, 0).beginArray().stringFrom(4, write("12,5")).stringFrom(3, write("\"\\\x01")).endArray();
  EXPECT_EQ(out, "[\"12,5\",\"\\\"\\\\\\u0001\"]");
}

// Texts far longer than the room made at first, escaped where they grow six
// times, between members written before and after them.
TEST(JsonWriterTest, LongTextsKeepEveryMember) {
  std::string out;
  JsonWriter json(out, 0);
  const std::string controls(600, '\x01');
  const std::string letters(2000, 'a');
  const auto write = [&controls](char* to) { return std::copy(controls.begin(), controls.end(), to); };
  json.beginObject().key("a").number(1).key("b").string(controls).key("c").string(letters).key("d").boolean(false);
  json.key("e").stringFrom(controls.size(), write).endObject();
  std::string escaped;
  for (int i = 0; i < 600; ++i) escaped += "\\u0001";
  EXPECT_EQ(out, "{\"a\":1,\"b\":\"" + escaped + "\",\"c\":\"" + letters + "\",\"d\":false,\"e\":\"" + escaped +
                     "\"}");
}

TEST(JsonWriterTest, KeepsMemberOrderAndIndentsOnlyUpToItsDepth) {
  std::string out;
  JsonWriter json(out, 1);
  json.beginObject().key("z").number(-1).key("a").beginArray().string("x").boolean(true).null().endArray();
  json.key("empty").beginObject().endObject().endObject();
  EXPECT_EQ(out, "{\n  \"z\": -1,\n  \"a\": [\"x\",true,null],\n  \"empty\": {}\n}");
}

// An array of texts written at once comes out as written one by one: on one
// line or indented, first in an array or after another value, and escaped
// where any of its texts needs it (when that is only found after the whole
// array was written).
TEST(JsonWriterTest, ArraysOfTextsAreWrittenAsTextByText) {
  const std::vector<std::vector<std::string>> arrays = {
      {},
      {"", ""},
      {"0", "12,5", "ЦИКЛ", "08.07.2009"},
      {"a", R"(ПНО "Наладка")"},
      {R"(C:\dumps)", "b"},
      {"\"", "c"},
      {"d", std::string("\x01\n", 2)},
  };
  for (const std::size_t prettyDepth : {std::size_t{1}, std::size_t{3}}) {
    for (const auto& texts : arrays) {
      const auto write = [&texts, prettyDepth](bool atOnce) {
        std::string out;
        JsonWriter json(out, prettyDepth);
        const auto writeTexts = [&] {
          if (atOnce) {
            json.strings(texts);
          } else {
            json.beginArray();
            for (const std::string& text : texts) json.string(text);
            json.endArray();
          }
        };
        json.beginObject().key("n").number(1).key("texts").beginArray();
        writeTexts();
        json.number(2);
        writeTexts();
        json.endArray().key("more");
        writeTexts();
        json.endObject();
        return out;
      };
      EXPECT_EQ(write(true), write(false)) << prettyDepth << " " << texts.size();
    }
  }
  std::string out;
  JsonWriter(out, 0).strings(arrays[5]);
  EXPECT_EQ(out, R"(["\"","c"])");
}

// JSON Lines share one room across lines and hand the output on in pieces:
// each line as a writer of its own would write it, whatever piece it falls
// in, with nested containers and texts that need escapes among them.
TEST(JsonWriterTest, LinesReadAsOneWriterALine) {
  const auto record = [](JsonWriter& json, std::size_t i) {
    json.beginObject().key("n").number(static_cast<std::int64_t>(i)).key("texts").beginArray();
    json.string(i % 7 == 0 ? std::string("\"q\"\x01") : std::string(i % 300, 'x')).endArray();
    json.key("last").null().endObject();
  };
  constexpr std::size_t kLines = 30'000;  // some 5 MB: several pieces
  std::string oneByOne;
  for (std::size_t i = 0; i < kLines; ++i) {
    JsonWriter json(oneByOne, 0);
    record(json, i);
    oneByOne += '\n';
  }
  std::string handedOn;
  std::size_t pieces = 0;
  OutputBuffer out([&](std::string_view piece) {
    handedOn += piece;
    ++pieces;
    return true;
  });
  AppendLines(kLines, record, out);
  out.flush();
  EXPECT_GT(pieces, 3u);
  EXPECT_EQ(handedOn, oneByOne);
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
