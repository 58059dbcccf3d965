#pragma once
// A model of an ECMA-48 terminal (the xterm subset that the frame encoder
// uses), to check that a frame's bytes draw the grid exactly; and the least
// number of bytes a terminal needs for a change of the grid, to measure them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal_style.h"

namespace vx::testing {

struct ModelPen {
  int foreground = -1, background = -1;  // as the encoder numbers them; -1 the default
  bool bold = false, blink = false, underline = false, reverse = false;
  bool operator==(const ModelPen&) const = default;
};

struct ModelCell {
  std::string glyph = " ";
  ModelPen pen;
};

class TerminalModel {
 public:
  // bce: a clear paints the current background (back-colour erase).
  TerminalModel(int rows, int columns, bool bce = true);
  // Applies bytes; an escape sequence it does not know is kept in error().
  void Feed(std::string_view bytes);

  const ModelCell& at(int row, int column) const { return cells_[row * columns_ + column]; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  const std::string& error() const { return error_; }

 private:
  void Csi(std::string_view params, char final_byte, bool private_mode);
  void Sgr(std::string_view params);
  void Clear();
  void Put(std::string glyph);

  int rows_, columns_;
  bool bce_;
  std::vector<ModelCell> cells_;
  ModelPen pen_;
  int row_ = 0, column_ = 0;
  bool cursor_visible_ = true;
  bool autowrap_ = true;
  bool wrap_pending_ = false;
  std::string error_;
};

// The pen a cell of this attribute should show in.
ModelPen PenOfAttribute(uint8_t attribute, TerminalColors colors);

// The least bytes a terminal needs to go from `before` (nullptr: nothing
// known) to `after`, two grids of 4000 bytes: for each run of changed cells
// in a row (an unchanged gap of under 4 cells is resent, not jumped) a cursor
// move of 8 bytes, an attribute change wherever the attribute changes (8
// bytes with 16 colours or fewer, else the shortest sequence setting it) and
// the characters in UTF-8.
size_t LeastBytes(const uint8_t* before, const uint8_t* after, TerminalColors colors);
// The least for a whole picture sent right after a clear of the screen: a
// blank the clear already shows is free. With back-colour erase (bce) the
// clear may paint any one background, else it leaves the terminal's own.
size_t LeastBytesAfterClear(const uint8_t* after, TerminalColors colors, bool bce);

}  // namespace vx::testing
