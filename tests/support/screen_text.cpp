#include "tests/support/screen_text.h"

#include "console/cp437.h"

namespace vx::testing {

std::string RowText(const TextScreen& screen, int row, int from, int to) {
  std::string out;
  for (int column = from; column < to; ++column) out += kCp437Utf8[screen.Char(row, column)];
  return out;
}

std::string RowAttrs(const TextScreen& screen, int row, const std::map<int, char>& legend,
                     int from, int to) {
  std::string out;
  for (int column = from; column < to; ++column) {
    const auto it = legend.find(screen.Attr(row, column));
    out += it == legend.end() ? '?' : it->second;
  }
  return out;
}

std::map<int, char> SchemeLegend(const ColorScheme& colors) {
  return {{colors.text & 0xFF, 't'},
          {colors.selection & 0xFF, 's'},
          {colors.cursor & 0xFF, 'c'},
          {colors.glossary & 0xFF, 'g'}};
}

std::string ScreenText(const TextScreen& screen) {
  std::string out;
  for (int row = 0; row < kRows; ++row) out += RowText(screen, row) + "\n";
  return out;
}

}  // namespace vx::testing
