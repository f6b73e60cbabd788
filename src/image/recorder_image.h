// The recorder image: one owned buffer of 8,421,596 bytes, zero at start.
// Its pages are mapped zero by the system and cost nothing until written, so
// a file read into a fresh image is written once, not zeroed and then written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "layout.h"

namespace em5 {

class RecorderImage {
 public:
  RecorderImage();
  // The image is 8 MB: it is moved, never copied by accident.
  RecorderImage(const RecorderImage&) = delete;
  RecorderImage& operator=(const RecorderImage&) = delete;
  RecorderImage(RecorderImage&&) noexcept = default;
  RecorderImage& operator=(RecorderImage&&) noexcept = default;

  std::span<const std::uint8_t, layout::kImageSize> bytes() const {
    return std::span<const std::uint8_t, layout::kImageSize>(data_.get(), layout::kImageSize);
  }
  std::span<std::uint8_t, layout::kImageSize> bytes() {
    return std::span<std::uint8_t, layout::kImageSize>(data_.get(), layout::kImageSize);
  }
  // The bytes of one region, block or record; the range must lie inside the image.
  std::span<const std::uint8_t> region(std::size_t offset, std::size_t length) const;
  std::span<std::uint8_t> region(std::size_t offset, std::size_t length);

 private:
  // Unmaps the whole mapping the image lies in, `head` bytes before it.
  struct Unmap {
    std::size_t head = 0;
    void operator()(std::uint8_t* data) const;
  };
  explicit RecorderImage(std::pair<std::uint8_t*, std::size_t> mapped);
  std::unique_ptr<std::uint8_t, Unmap> data_;
};

}  // namespace em5
