#pragma once
// The 23 fragment codes of the lesson file, shared by the tutor and the
// authoring tool. Frozen: a lesson file packed with one table is unreadable
// with another.
#include <cstdint>

namespace vx {

struct Fragment {
  uint8_t code;
  const char* text;  // 2 or 3 characters
};

// Two-character fragments first, then three-character ones, as the codes are grouped.
inline constexpr Fragment FragmentTable[23] = {
    {0xA1, "e "}, {0xA2, "th"}, {0xA3, "s "}, {0xA4, "in"}, {0xA5, "er"},
    {0xA6, "d "}, {0xA8, "t "}, {0xAB, "on"}, {0xE1, "an"}, {0xE3, "re"},
    {0xE4, "y "}, {0xE6, "or"}, {0xFE, "en"},
    {0xE2, " th"}, {0xE5, "the"}, {0xE7, "ing"}, {0xE8, "ion"}, {0xE9, " to"},
    {0xEA, "and"}, {0xEE, " of"}, {0xEF, " co"}, {0xF1, "ter"}, {0xFB, "ed "},
};

// The fragment of `code`, or nullptr when the byte is not a fragment code.
const char* FragmentFor(uint8_t code);

}  // namespace vx
