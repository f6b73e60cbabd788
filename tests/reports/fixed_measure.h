// Text measured without fonts: every character is the same share of the
// font's size in points wide (in millimetres), a line four tenths of it high.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "reports/document.h"

namespace em5::reports::test {

class FixedMeasure final : public TextMeasure {
 public:
  explicit FixedMeasure(double widthPerPoint = 0.15) : widthPerPoint_(widthPerPoint) {}
  double width(std::string_view text, const Font& font) const override {
    double characters = 0;
    for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return characters * font.points * widthPerPoint_;
  }
  double lineHeight(const Font& font) const override { return font.points * 0.4; }

 private:
  double widthPerPoint_;
};

// The texts of a page whose top lies at y (within a hundredth of a millimetre), left to right.
inline std::vector<const TextItem*> TextsAt(const Page& page, double y) {
  std::vector<const TextItem*> found;
  for (const TextItem& item : page.content.texts) {
    if (item.y > y - 0.01 && item.y < y + 0.01) found.push_back(&item);
  }
  std::sort(found.begin(), found.end(), [](const TextItem* a, const TextItem* b) { return a->x < b->x; });
  return found;
}

// The first text item of the page that reads `text`, none when there is none.
inline const TextItem* Find(const Page& page, std::string_view text) {
  for (const TextItem& item : page.content.texts) {
    if (item.text == text) return &item;
  }
  return nullptr;
}

}  // namespace em5::reports::test
