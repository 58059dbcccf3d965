#pragma once
// A data file held in memory, read as the tutor reads the file: every CR
// dropped, a byte 26 ending the data, positions counted on the stored bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/data_file.h"

namespace vx {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

  int Get() override;
  int32_t Tell() override { return static_cast<int32_t>(pos_); }
  // An offset outside the bytes puts the source at their end.
  bool Seek(int32_t offset) override;
  // As LessonStream::ReadInt: a decimal number after blanks, tabs and line
  // ends; the character that ends it stays unread.
  bool ReadInt64(int64_t* value);
  // Up to 79 characters, ending after the line end when it comes within them.
  std::string ReadLine();
  // The stored byte at an offset, or -1 outside the file.
  int RawAt(int32_t offset) const;
  size_t size() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace vx
