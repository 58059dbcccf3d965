#pragma once
// The colour file VXTUTOR.COL: text, cursor, selection and glossary colour,
// each a signed byte, then a 0 byte. The tutor writes all five bytes.
#include <string>
#include <string_view>

#include "console/color_scheme.h"

namespace vx {

constexpr int kColorRecordSize = 5;
// The four colours without the closing byte.
constexpr int kColorBytes = 4;

std::string EncodeColorRecord(const ColorScheme& colors);

// The four colours from the first bytes of `bytes`; false when there are
// fewer than `required` bytes (the tutor requires the whole record,
// kColorRecordSize; VX TEST only the colours, kColorBytes), and then *colors
// is left as it was.
bool DecodeColorRecord(std::string_view bytes, int required, ColorScheme* colors);

}  // namespace vx
