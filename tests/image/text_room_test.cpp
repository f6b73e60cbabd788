#include "image/text_room.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace em5 {
namespace {

// Every length through each way of copying, and not a byte beyond the text.
TEST(WriteText, CopiesTextsOfEveryLengthAndNothingAfterThem) {
  const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  for (std::size_t size = 0; size <= source.size(); ++size) {
    std::array<char, 64> buffer;
    buffer.fill('#');
    const std::string_view text(source.data(), size);
    char* const end = WriteText(buffer.data(), text);
    EXPECT_EQ(WrittenText(buffer.data(), end), text) << size;
    EXPECT_EQ(WrittenText(end, buffer.data() + buffer.size()), std::string(buffer.size() - size, '#')) << size;
  }
}

// Writing on past the room made at first keeps what was written before, and
// the text ends where the writing ended.
TEST(TextRoom, GrowsWhileOpenAndKeepsWhatWasWritten) {
  std::string text = "head;";
  std::string expected = text;
  {
    TextRoom room(text);
    for (char c = 'a'; c <= 'e'; ++c) {
      const std::string piece(300, c);
      room.wroteTo(WriteText(room.at(piece.size()), piece));
      expected += piece;
    }
    room.close();
    EXPECT_EQ(text, expected);
    room.wroteTo(WriteText(room.at(4), "tail"));
  }
  EXPECT_EQ(text, expected + "tail");
}

TEST(AppendWritten, KeepsOnlyWhatWasWritten) {
  std::string text = "x";
  AppendWritten(text, 100, [](char* to) { return WriteText(to, "12"); });
  EXPECT_EQ(text, "x12");
}

}  // namespace
}  // namespace em5
