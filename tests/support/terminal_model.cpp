#include "tests/support/terminal_model.h"

#include <string>

#include "console/text_screen.h"

namespace vx::testing {
namespace {

std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  numbers.push_back(any ? value : 0);
  return numbers;
}

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

size_t ColorSetBytes(uint8_t attribute, TerminalColors colors) {
  if (colors != TerminalColors::kPalette256 && colors != TerminalColors::kDirect) return 8;
  const CellStyle s = StyleOfAttribute(attribute, colors);
  std::string seq;
  if (colors == TerminalColors::kPalette256) {
    seq = "\033[38;5;" + std::to_string(s.foreground) + ";48;5;" + std::to_string(s.background) + "m";
  } else {
    auto rgb = [](int c) {
      return std::to_string((c >> 16) & 255) + ";" + std::to_string((c >> 8) & 255) + ";" + std::to_string(c & 255);
    };
    seq = "\033[38;2;" + rgb(s.foreground) + ";48;2;" + rgb(s.background) + "m";
  }
  return seq.size();
}

}  // namespace

TerminalModel::TerminalModel(int rows, int columns, bool bce)
    : rows_(rows), columns_(columns), bce_(bce), cells_(static_cast<size_t>(rows * columns)) {}

void TerminalModel::Feed(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1B) {
      if (i + 1 >= bytes.size()) {
        error_ = "lone ESC at the end";
        return;
      }
      const char next = bytes[i + 1];
      if (next == '(' && i + 2 < bytes.size()) {  // character set: ignored
        i += 3;
      } else if (next == '=' || next == '>' || next == '7' || next == '8') {  // keypad mode, cursor save
        i += 2;
      } else if (next == '[') {
        size_t j = i + 2;
        const bool private_mode = j < bytes.size() && bytes[j] == '?';
        if (private_mode) ++j;
        const size_t start = j;
        while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
        if (j >= bytes.size()) {
          error_ = "unfinished CSI";
          return;
        }
        Csi(bytes.substr(start, j - start), bytes[j], private_mode);
        i = j + 1;
      } else {
        error_ = "unknown escape " + std::string(1, next);
        return;
      }
    } else if (c == 0x0F || c == 0x07) {  // shift in, bell
      ++i;
    } else if (c < 0x20) {
      error_ = "control byte " + std::to_string(c);
      return;
    } else {
      const size_t n = Utf8Length(c);
      Put(std::string(bytes.substr(i, n)));
      i += n;
    }
  }
}

void TerminalModel::Csi(std::string_view params, char final_byte, bool private_mode) {
  const std::vector<int> n = Numbers(params);
  if (private_mode) {
    if (final_byte == 'c') return;  // the Linux console's cursor shape
    if (final_byte != 'h' && final_byte != 'l') {
      error_ = "private CSI " + std::string(1, final_byte);
      return;
    }
    for (int mode : n) {
      if (mode == 25) cursor_visible_ = final_byte == 'h';
      if (mode == 7) autowrap_ = final_byte == 'h';
    }
    return;
  }
  switch (final_byte) {
    case 'H':
      wrap_pending_ = false;
      row_ = (n.size() > 0 && n[0] > 0 ? n[0] : 1) - 1;
      column_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
      break;
    case 'J':
      if (row_ != 0 || column_ != 0) error_ = "clear away from home";
      if (n[0] != 3) Clear();  // 3: the scroll-back only
      break;
    case 'h':
    case 'l':
      break;  // ANSI modes (screen's cursor shape)
    case 'r':
      if (!params.empty()) error_ = "scroll region";
      break;
    case 'm': Sgr(params); break;
    case 't': break;  // window title stack
    default: error_ = "CSI " + std::string(1, final_byte);
  }
}

void TerminalModel::Sgr(std::string_view params) {
  const std::vector<int> n = Numbers(params);
  for (size_t i = 0; i < n.size(); ++i) {
    const int c = n[i];
    if (c == 0) pen_ = ModelPen{};
    else if (c == 10) continue;  // the primary font
    else if (c == 1) pen_.bold = true;
    else if (c == 22) pen_.bold = false;
    else if (c == 5) pen_.blink = true;
    else if (c == 25) pen_.blink = false;
    else if (c == 4) pen_.underline = true;
    else if (c == 24) pen_.underline = false;
    else if (c == 7) pen_.reverse = true;
    else if (c == 27) pen_.reverse = false;
    else if (c >= 30 && c <= 37) pen_.foreground = c - 30;
    else if (c >= 90 && c <= 97) pen_.foreground = c - 90 + 8;
    else if (c >= 40 && c <= 47) pen_.background = c - 40;
    else if (c >= 100 && c <= 107) pen_.background = c - 100 + 8;
    else if (c == 39) pen_.foreground = -1;
    else if (c == 49) pen_.background = -1;
    else if ((c == 38 || c == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (c == 38 ? pen_.foreground : pen_.background) = n[i + 2];
      i += 2;
    } else if ((c == 38 || c == 48) && i + 4 < n.size() && n[i + 1] == 2) {
      (c == 38 ? pen_.foreground : pen_.background) = (n[i + 2] << 16) | (n[i + 3] << 8) | n[i + 4];
      i += 4;
    } else {
      error_ = "SGR " + std::to_string(c);
    }
  }
}

void TerminalModel::Clear() {
  // Back-colour erase, as xterm: blanks in the current background; without
  // it, in the terminal's own.
  ModelCell blank;
  if (bce_) blank.pen.background = pen_.background;
  for (ModelCell& cell : cells_) cell = blank;
}

void TerminalModel::Put(std::string glyph) {
  if (row_ >= rows_ || column_ >= columns_) {
    error_ = "text outside the screen";
    return;
  }
  if (wrap_pending_) {
    // xterm's late wrap: the character after the last column goes to the next row.
    wrap_pending_ = false;
    column_ = 0;
    if (++row_ >= rows_) {
      error_ = "the screen scrolled";
      return;
    }
  }
  ModelCell& cell = cells_[row_ * columns_ + column_];
  cell.glyph = std::move(glyph);
  cell.pen = pen_;
  if (column_ + 1 < columns_) ++column_;
  else if (autowrap_) wrap_pending_ = true;
}

ModelPen PenOfAttribute(uint8_t attribute, TerminalColors colors) {
  const CellStyle s = StyleOfAttribute(attribute, colors);
  ModelPen pen;
  pen.foreground = s.foreground;
  pen.background = s.background;
  pen.bold = s.bold;
  pen.blink = s.blink;
  pen.underline = s.underline;
  pen.reverse = s.reverse;
  return pen;
}

namespace {

// The least bytes for the cells `unchanged` leaves out.
template <typename Unchanged>
size_t LeastBytesFor(const uint8_t* after, TerminalColors colors, Unchanged unchanged) {
  size_t total = 0;
  int last_attribute = -1;
  for (int row = 0; row < kRows; ++row) {
    auto changed = [&](int column) { return !unchanged(Offset(row, column)); };
    int column = 0;
    while (column < kColumns) {
      if (!changed(column)) {
        ++column;
        continue;
      }
      int end = column;
      for (int next = column + 1; next < kColumns;) {
        if (changed(next)) {
          end = next++;
          continue;
        }
        int gap_end = next;
        while (gap_end < kColumns && !changed(gap_end)) ++gap_end;
        if (gap_end == kColumns || gap_end - next >= 4) break;
        next = gap_end;
      }
      total += 8;
      for (int c = column; c <= end; ++c) {
        const uint8_t character = after[Offset(row, c)];
        const uint8_t attribute = after[Offset(row, c) + 1];
        if (attribute != last_attribute) total += ColorSetBytes(attribute, colors);
        last_attribute = attribute;
        total += std::string(GlyphOf(character, true)).size();
      }
      column = end + 1;
    }
  }
  return total;
}

// A cell a clear in `background` leaves as it should be: a blank whose
// pen shows nothing but that background.
bool ClearShows(const uint8_t* cell, TerminalColors colors, int background) {
  const CellStyle s = StyleOfAttribute(cell[1], colors);
  const bool blank = s.invisible || std::string(GlyphOf(cell[0], true)) == " ";
  return blank && !s.reverse && !s.underline && s.background == background;
}

}  // namespace

size_t LeastBytes(const uint8_t* before, const uint8_t* after, TerminalColors colors) {
  return LeastBytesFor(after, colors, [&](int at) {
    return before != nullptr && before[at] == after[at] && before[at + 1] == after[at + 1];
  });
}

size_t LeastBytesAfterClear(const uint8_t* after, TerminalColors colors, bool bce) {
  // Without back-colour erase (or in monochrome, which keeps the terminal's
  // own background) the clear leaves the default background, free of charge.
  if (!bce || colors == TerminalColors::kMonochrome)
    return LeastBytesFor(after, colors, [&](int at) { return ClearShows(after + at, colors, -1); });
  // With it, the best background to clear in, plus 8 bytes to set it.
  size_t least = LeastBytes(nullptr, after, colors);
  std::vector<int> tried;
  for (int at = 0; at < kScreenBytes; at += 2) {
    const int background = StyleOfAttribute(after[at + 1], colors).background;
    bool seen = false;
    for (int t : tried) seen = seen || t == background;
    if (seen) continue;
    tried.push_back(background);
    const size_t cost =
        8 + LeastBytesFor(after, colors, [&](int cell) { return ClearShows(after + cell, colors, background); });
    if (cost < least) least = cost;
  }
  return least;
}

}  // namespace vx::testing
