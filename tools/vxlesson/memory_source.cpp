#include "tools/vxlesson/memory_source.h"

#include <algorithm>

namespace vx::vxlesson {

int MemorySource::Get() {
  while (pos_ < bytes_.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
    if (c == 26) return -1;  // stays on the 26, so later reads end too
    ++pos_;
    if (c != '\r') return c;
  }
  return -1;
}

void MemorySource::Seek(int32_t offset) {
  pos_ = offset < 0 ? bytes_.size() : std::min(static_cast<size_t>(offset), bytes_.size());
}

bool MemorySource::ReadInt(int32_t* value) {
  size_t before = pos_;
  int c = Get();
  while (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f') {
    before = pos_;
    c = Get();
  }
  const size_t sign_at = before;
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    before = pos_;
    c = Get();
  }
  if (c < '0' || c > '9') {
    pos_ = sign_at;
    return false;
  }
  int64_t number = 0;
  while (c >= '0' && c <= '9') {
    if (number < (int64_t{1} << 40)) number = number * 10 + (c - '0');
    before = pos_;
    c = Get();
  }
  pos_ = before;
  number = negative ? -number : number;
  *value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
  return true;
}

std::string MemorySource::ReadLine() {
  std::string line;
  while (line.size() < 79) {
    const int c = Get();
    if (c < 0) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return line;
}

int MemorySource::RawAt(int32_t offset) const {
  if (offset < 0 || static_cast<size_t>(offset) >= bytes_.size()) return -1;
  return static_cast<unsigned char>(bytes_[offset]);
}

}  // namespace vx::vxlesson
