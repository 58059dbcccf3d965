#pragma once
// A ByteSource over a byte string, for feeding the decoder in tests.
#include <string>

#include "files/data_file.h"

namespace vx::testing {

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int Get() override {
    return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1;
  }
  int32_t Tell() override { return static_cast<int32_t>(pos_); }
  bool Seek(int32_t offset) override {
    if (offset < 0 || static_cast<size_t>(offset) > bytes_.size()) return false;
    pos_ = static_cast<size_t>(offset);
    return true;
  }
  size_t consumed() const { return pos_; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

}  // namespace vx::testing
