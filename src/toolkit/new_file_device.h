// Qt's painters and writers (QPdfWriter, QSvgGenerator, QImageWriter) write
// through a QIODevice; this one hands every byte to the one file writer, so
// that a document or a picture is written whole or not at all, like every
// other file of ours.
#pragma once

#include <QIODevice>

#include <cstdint>
#include <span>

#include "files/file_writer.h"

namespace em5 {

class NewFileDevice final : public QIODevice {
 public:
  explicit NewFileDevice(NewFile& file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
    return file_.write(bytes) ? size : -1;
  }

 private:
  NewFile& file_;
};

}  // namespace em5
