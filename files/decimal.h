#pragma once
// The one reading of a decimal number in every data file: blanks, tabs and
// line ends skipped, an optional sign, digits (kept to 40 bits, so a long run
// of digits cannot overflow). The character that ends the number is left
// unread; when there is no number, nothing is consumed beyond the white space.
#include <cstdint>

namespace vx {

// Source: int Get() (-1 at the end), Position Tell(), Seek(Position).
template <class Source>
bool ReadDecimal(Source& in, int64_t* value) {
  auto before = in.Tell();
  int c = in.Get();
  while (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f') {
    before = in.Tell();
    c = in.Get();
  }
  const auto sign_at = before;
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    before = in.Tell();
    c = in.Get();
  }
  if (c < '0' || c > '9') {
    in.Seek(sign_at);
    return false;
  }
  int64_t number = 0;
  while (c >= '0' && c <= '9') {
    if (number < (int64_t{1} << 40)) number = number * 10 + (c - '0');
    before = in.Tell();
    c = in.Get();
  }
  in.Seek(before);
  *value = negative ? -number : number;
  return true;
}

// The same number as a 32-bit value, wrapping as the stored tables do.
template <class Source>
bool ReadDecimal32(Source& in, int32_t* value) {
  int64_t number = 0;
  if (!ReadDecimal(in, &number)) return false;
  *value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
  return true;
}

}  // namespace vx
