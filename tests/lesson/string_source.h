#pragma once
// A ByteSource over a byte string, for feeding the decoder in tests.
#include <string>

#include "shell/data_file.h"

namespace vx::testing {

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int Get() override {
    return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1;
  }
  size_t consumed() const { return pos_; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

}  // namespace vx::testing
