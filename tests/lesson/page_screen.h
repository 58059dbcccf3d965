#pragma once
// Screen helpers shared by the renderer and navigation tests.
#include <string>

#include "console/console.h"
#include "tests/support/screen_text.h"

namespace vx::testing {

// Fills every row with `fill` in attribute 0x4F, so that any cell a page
// leaves alone is plain to see (it is '?' in SchemeLegend).
inline void FillScreen(Console& con, char fill = '.') {
  const std::string row(80, fill);
  for (int r = 0; r < 25; ++r) con.PutText(Offset(r, 0), row.c_str(), 0x4F);
}

// `text` padded with blanks to `width` cells.
inline std::string Padded(const std::string& text, size_t width = 80) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Row 22 as a page leaves it: `text` at the left, blanks to column 64, the
// untouched cells of columns 65 on up to the label, then the label.
inline std::string LabelRow(const std::string& text, const std::string& label, char fill = '.') {
  return Padded(text, 65) + std::string(15 - label.size(), fill) + label;
}

}  // namespace vx::testing
