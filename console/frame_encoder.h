#pragma once
// The bytes that bring a terminal from what it shows to the next frame of the
// grid: only the changed cells, each sent once with its final character and
// attribute, one cursor move per run of changes, only the attribute changes
// that are needed. Pure (no terminal, no I/O), so it is tested on its own.
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/terminal_caps.h"
#include "console/terminal_style.h"
#include "console/text_screen.h"

namespace vx {

// On a terminal of exactly 24 rows this grid row is left out of the picture.
// Row 23 rather than row 1: every screen puts the rule there (the help line's
// upper half) and nothing else, while a lesson page may start high enough to
// put text into row 1. The grid itself stays 80 x 25.
constexpr int kHideableRow = 23;

struct GridPlacement {
  bool fits = false;  // false: the size notice is shown instead
  int top = 0;        // terminal row of grid row 0
  int left = 0;       // terminal column of grid column 0
  int hidden_row = -1;  // the grid row left out, or -1
};

// Where the grid goes on a terminal of this size. With 24 rows it fits only
// while its row 23 holds nothing but the rule or blanks: anything else would
// be hidden, and the notice is shown instead.
GridPlacement PlaceGrid(int rows, int columns, const uint8_t* cells);

struct Frame {
  const uint8_t* cells = nullptr;  // kScreenBytes of character and attribute
  CursorState cursor;
  int border = 16;  // attribute / 16 + 16
  int rows = kRows, columns = kColumns;  // the terminal's size
  GridPlacement place;
};

class FrameEncoder {
 public:
  FrameEncoder(TerminalCaps caps, TerminalColors colors, bool utf8);

  // The terminal no longer shows what was sent (a resize, a notice): the
  // next frame repaints everything.
  void Invalidate();
  // Takes the terminal over for frames (alternate screen, keypad keys, no
  // automatic wrap, plain attributes, cursor hidden); the next frame is whole.
  // Sent at the start and after a child or a stop.
  std::string Start();
  // Gives it back: attributes reset, cursor shown, wrap and keypad as they
  // were, the user's screen back.
  std::string End() const;

  // The bytes for this frame (empty when nothing changed).
  std::string Encode(const Frame& frame);
  // A screen of plain text lines from the top left, for the size notice.
  std::string EncodeText(const std::vector<std::string>& lines, int columns);

  TerminalColors colors() const { return colors_; }

 private:
  struct Pen {
    int foreground = -1, background = -1;
    bool bold = false, blink = false, underline = false, reverse = false;
    bool operator==(const Pen&) const = default;
  };
  Pen PenOf(const CellStyle& style) const;
  void Repaint(const Frame& frame);
  int ClearBackground(const Frame& frame) const;
  bool LooksCleared(uint8_t character, uint8_t attribute) const;
  void DrawSurround(const Frame& frame);
  void DrawRow(const Frame& frame, int row, bool all);
  void PutCell(uint8_t character, uint8_t attribute);
  void MoveTo(int row, int column);
  void SetPen(const Pen& pen);
  void SetPenAnsi(const Pen& pen);
  std::string AnsiParams(const Pen& from, const Pen& pen) const;
  void SetPenTerminfo(const Pen& pen);
  void AppendColor(std::string& params, int color, bool background) const;
  void SetCursorVisible(bool visible);

  TerminalCaps caps_;
  TerminalColors colors_;
  bool utf8_;
  std::string out_;

  // What the terminal shows.
  uint8_t shown_[kScreenBytes] = {};
  bool valid_ = false;
  int shown_border_ = -1;
  GridPlacement shown_place_;
  Pen pen_;
  bool pen_known_ = false;
  int cleared_background_ = -1;  // what the last clear left: -1 the terminal's own
  int row_ = -1, column_ = -1;  // the terminal's cursor; -1: not known
  int terminal_columns_ = kColumns;
  int terminal_rows_ = kRows;
  int cursor_visible_ = -1;     // -1: not known
};

}  // namespace vx
