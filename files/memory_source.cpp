/*
 * Characters pass through Get, which filters them and advances the shared position that ReadLine
 * builds on; RawAt bypasses both.
 */
#include "files/memory_source.h"

#include <algorithm>

#include "files/decimal.h"

namespace vx {

int MemorySource::Get() {
  while (pos_ < bytes_.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
    if (c == 26) return -1;  // stays on the 26, so later reads end too
    ++pos_;
    if (c != '\r') return c;
  }
  return -1;
}

bool MemorySource::Seek(int32_t offset) {
  pos_ = offset < 0 ? bytes_.size() : std::min(static_cast<size_t>(offset), bytes_.size());
  return true;
}

bool MemorySource::ReadInt64(int64_t* value) { return ReadDecimal(*this, value); }

std::string MemorySource::ReadLine() {
  std::string line;
  // Dropped CRs don't count; after 79 characters, a following line end is left for the next call,
  // which returns it alone.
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
  // Without the cast, a stored 255 could pass for the -1 above.
  return static_cast<unsigned char>(bytes_[offset]);
}

}  // namespace vx
