#include "text_room.h"

#include <algorithm>

namespace em5 {

namespace {

// Room for a listing's row and more, so that most rows take one step; small
// enough that making it (the string fills it with zeros) costs little.
constexpr std::size_t kRoomStep = 512;

}  // namespace

void TextRoom::grow(std::size_t size) {
  const std::size_t written = at_ ? static_cast<std::size_t>(at_ - text_.data()) : text_.size();
  text_.resize(written + std::max(size, kRoomStep));
  at_ = text_.data() + written;
  end_ = text_.data() + text_.size();
}

void TextRoom::close() {
  if (!at_) return;
  text_.resize(static_cast<std::size_t>(at_ - text_.data()));
  at_ = end_ = nullptr;
}

}  // namespace em5
