#include "console/frame_encoder.h"

#include <cstring>
#include <vector>

namespace vx {
namespace {

// An unchanged gap shorter than this is sent again rather than jumped: a
// cursor move costs about as much.
constexpr int kShortestJump = 4;

bool RowIsRuleOrBlank(const uint8_t* cells, int row) {
  bool rule = true, blank = true;
  for (int column = 0; column < kColumns; ++column) {
    const uint8_t c = cells[Offset(row, column)];
    rule = rule && c == 196;
    blank = blank && (c == ' ' || c == 0);
  }
  return rule || blank;
}

int TerminalRow(const GridPlacement& place, int grid_row) {
  const bool below_hidden = place.hidden_row >= 0 && grid_row > place.hidden_row;
  return place.top + grid_row - (below_hidden ? 1 : 0);
}

bool SamePlace(const GridPlacement& a, const GridPlacement& b) {
  return a.fits == b.fits && a.top == b.top && a.left == b.left && a.hidden_row == b.hidden_row;
}

void AppendNumber(std::string& s, int n) { s += std::to_string(n); }

void AppendParam(std::string& params, const char* p) {
  if (!params.empty()) params += ';';
  params += p;
}

}  // namespace

GridPlacement PlaceGrid(int rows, int columns, const uint8_t* cells) {
  GridPlacement place;
  if (columns < kColumns || rows < kRows - 1) return place;
  if (rows == kRows - 1) {
    // Only a row that shows nothing but the rule or blanks may go; the exit
    // screen is blank throughout.
    if (!RowIsRuleOrBlank(cells, kHideableRow)) return place;
    place.hidden_row = kHideableRow;
  }
  place.fits = true;
  place.top = rows > kRows ? (rows - kRows) / 2 : 0;
  place.left = (columns - kColumns) / 2;
  return place;
}

FrameEncoder::FrameEncoder(TerminalCaps caps, TerminalColors colors, bool utf8)
    : caps_(std::move(caps)), colors_(colors), utf8_(utf8) {}

void FrameEncoder::Invalidate() {
  valid_ = false;
  shown_border_ = -1;
  row_ = column_ = -1;
}

std::string FrameEncoder::Start() {
  Invalidate();
  std::string s = caps_.smcup + caps_.smkx + caps_.rmam + caps_.sgr0 + caps_.civis;
  pen_ = Pen{};
  pen_known_ = true;
  cursor_visible_ = caps_.civis.empty() ? -1 : 0;
  return s;
}

std::string FrameEncoder::End() const {
  return caps_.sgr0 + caps_.cnorm + caps_.smam + caps_.rmkx + caps_.rmcup;
}

FrameEncoder::Pen FrameEncoder::PenOf(const CellStyle& style) const {
  Pen pen;
  pen.foreground = style.foreground;
  pen.background = style.background;
  pen.bold = style.bold;
  pen.blink = style.blink;
  pen.underline = style.underline;
  pen.reverse = style.reverse;
  return pen;
}

std::string FrameEncoder::Encode(const Frame& frame) {
  out_.clear();
  if (!frame.cursor.visible) SetCursorVisible(false);
  const bool full = !valid_ || !SamePlace(frame.place, shown_place_) || terminal_columns_ != frame.columns ||
                    terminal_rows_ != frame.rows;
  terminal_columns_ = frame.columns;
  terminal_rows_ = frame.rows;
  if (full) {
    Repaint(frame);
  } else if (frame.border != shown_border_) {
    DrawSurround(frame);
  }
  for (int row = 0; row < kRows; ++row)
    if (row != frame.place.hidden_row) DrawRow(frame, row, full);
  std::memcpy(shown_, frame.cells, kScreenBytes);
  valid_ = true;
  shown_place_ = frame.place;
  if (frame.cursor.visible) {
    int row = frame.cursor.row < 0 || frame.cursor.row >= kRows ? 0 : frame.cursor.row;
    const int column = frame.cursor.column < 0 || frame.cursor.column >= kColumns ? 0 : frame.cursor.column;
    if (row == frame.place.hidden_row) ++row;  // shown where the row below it now is
    MoveTo(TerminalRow(frame.place, row > kRows - 1 ? kRows - 1 : row), frame.place.left + column);
    SetCursorVisible(true);
  }
  return out_;
}

std::string FrameEncoder::EncodeText(const std::vector<std::string>& lines, int columns) {
  out_.clear();
  SetPen(Pen{});
  out_ += caps_.clear;
  row_ = column_ = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    MoveTo(static_cast<int>(i), 0);
    const std::string text = lines[i].substr(0, static_cast<size_t>(columns > 0 ? columns : 0));
    out_ += text;
    column_ = -1;
  }
  SetCursorVisible(false);
  // The grid is drawn whole again when it comes back.
  Invalidate();
  return out_;
}

bool FrameEncoder::LooksCleared(uint8_t character, uint8_t attribute) const {
  const CellStyle style = StyleOfAttribute(attribute, colors_);
  if (style.underline || style.reverse || style.background != cleared_background_) return false;
  return style.invisible || std::strcmp(GlyphOf(character, utf8_), " ") == 0;
}

// With back-colour erase the clear paints the background most blanks of the
// picture have (the surround counting as blanks of the border colour), so
// that those need not be sent; without it the clear leaves the terminal's
// own background, which no PC colour is.
int FrameEncoder::ClearBackground(const Frame& frame) const {
  if (!caps_.bce || colors_ == TerminalColors::kMonochrome) return -1;
  const int border = TerminalColorOfBorder(frame.border, colors_);
  struct Count {
    int background, cells;
  };
  std::vector<Count> counts = {{border, frame.rows * frame.columns - kScreenBytes / 2}};
  for (int at = 0; at < kScreenBytes; at += 2) {
    const CellStyle style = StyleOfAttribute(frame.cells[at + 1], colors_);
    if (style.underline || style.reverse) continue;
    if (!style.invisible && std::strcmp(GlyphOf(frame.cells[at], utf8_), " ") != 0) continue;
    size_t i = 0;
    while (i < counts.size() && counts[i].background != style.background) ++i;
    if (i == counts.size()) counts.push_back({style.background, 0});
    ++counts[i].cells;
  }
  Count best = counts[0];
  for (const Count& c : counts)
    if (c.cells > best.cells) best = c;
  return best.background;
}

void FrameEncoder::Repaint(const Frame& frame) {
  cleared_background_ = ClearBackground(frame);
  if (cleared_background_ >= 0) {
    Pen pen;
    pen.foreground = pen.background = cleared_background_;
    SetPen(pen);
  } else if (!pen_known_ || !(pen_ == Pen{})) {
    SetPen(Pen{});
  }
  out_ += caps_.clear;
  row_ = column_ = 0;
  shown_border_ = -1;
  if (cleared_background_ >= 0 && cleared_background_ == TerminalColorOfBorder(frame.border, colors_)) {
    shown_border_ = frame.border;  // the clear painted the surround
  } else {
    DrawSurround(frame);
  }
}

void FrameEncoder::DrawSurround(const Frame& frame) {
  shown_border_ = frame.border;
  const GridPlacement& place = frame.place;
  const int grid_rows = place.hidden_row >= 0 ? kRows - 1 : kRows;
  const int right = frame.columns - place.left - kColumns;
  if (frame.rows <= grid_rows && place.left == 0 && right <= 0) return;
  if (colors_ == TerminalColors::kMonochrome) return;  // the clear left it blank, and it stays so
  CellStyle style;
  style.foreground = style.background = TerminalColorOfBorder(frame.border, colors_);
  SetPen(PenOf(style));
  auto blanks = [&](int row, int column, int count) {
    if (count <= 0) return;
    MoveTo(row, column);
    out_.append(static_cast<size_t>(count), ' ');
    column_ = column + count >= frame.columns ? -1 : column + count;
  };
  for (int row = 0; row < frame.rows; ++row) {
    if (row < place.top || row >= place.top + grid_rows) {
      blanks(row, 0, frame.columns);
    } else {
      blanks(row, 0, place.left);
      blanks(row, place.left + kColumns, right);
    }
  }
}

void FrameEncoder::DrawRow(const Frame& frame, int row, bool all) {
  const uint8_t* wanted = frame.cells + Offset(row, 0);
  const uint8_t* shown = shown_ + Offset(row, 0);
  // After a clear a cell is to be sent unless the clear already shows it.
  auto changed = [&](int column) {
    if (all) return !LooksCleared(wanted[2 * column], wanted[2 * column + 1]);
    return wanted[2 * column] != shown[2 * column] || wanted[2 * column + 1] != shown[2 * column + 1];
  };
  const int terminal_row = TerminalRow(frame.place, row);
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
      if (gap_end == kColumns || gap_end - next >= kShortestJump) break;
      next = gap_end;
    }
    MoveTo(terminal_row, frame.place.left + column);
    for (int c = column; c <= end; ++c) PutCell(wanted[2 * c], wanted[2 * c + 1]);
    column = end + 1;
  }
}

void FrameEncoder::PutCell(uint8_t character, uint8_t attribute) {
  const CellStyle style = StyleOfAttribute(attribute, colors_);
  SetPen(PenOf(style));
  out_ += style.invisible ? " " : GlyphOf(character, utf8_);
  // Past the last column the cursor's place depends on the terminal.
  if (column_ >= 0) column_ = column_ + 1 >= terminal_columns_ ? -1 : column_ + 1;
}

void FrameEncoder::MoveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  out_ += Param(caps_.cup, row, column);
  row_ = row;
  column_ = column;
}

void FrameEncoder::SetPen(const Pen& pen) {
  if (pen_known_ && pen == pen_) return;
  if (caps_.ansi_sgr) SetPenAnsi(pen);
  else SetPenTerminfo(pen);
  pen_ = pen;
  pen_known_ = true;
}

void FrameEncoder::AppendColor(std::string& params, int color, bool background) const {
  if (!params.empty()) params += ';';
  if (color < 0) {
    params += background ? "49" : "39";
    return;
  }
  switch (colors_) {
    case TerminalColors::kDirect:
      params += background ? "48;2;" : "38;2;";
      AppendNumber(params, (color >> 16) & 0xFF);
      params += ';';
      AppendNumber(params, (color >> 8) & 0xFF);
      params += ';';
      AppendNumber(params, color & 0xFF);
      return;
    case TerminalColors::kPalette256:
      params += background ? "48;5;" : "38;5;";
      AppendNumber(params, color);
      return;
    default:
      AppendNumber(params, color < 8 ? (background ? 40 : 30) + color : (background ? 100 : 90) + color - 8);
      return;
  }
}

// One ECMA-48 sequence: the parameters that change, or a reset and the
// whole pen when that is shorter (several things switched off).
void FrameEncoder::SetPenAnsi(const Pen& pen) {
  std::string changes = pen_known_ ? AnsiParams(pen_, pen) : std::string();
  std::string whole = AnsiParams(Pen{}, pen);
  whole = whole.empty() ? "0" : "0;" + whole;
  out_ += "\033[";
  out_ += pen_known_ && changes.size() <= whole.size() ? changes : whole;
  out_ += 'm';
}

std::string FrameEncoder::AnsiParams(const Pen& from, const Pen& pen) const {
  std::string params;
  struct Flag {
    bool was, now;
    const char* on;
    const char* off;
  };
  const Flag flags[] = {{from.bold, pen.bold, "1", "22"},
                        {from.blink, pen.blink, "5", "25"},
                        {from.underline, pen.underline, "4", "24"},
                        {from.reverse, pen.reverse, "7", "27"}};
  for (const Flag& f : flags)
    if (f.was != f.now) AppendParam(params, f.now ? f.on : f.off);
  if (pen.foreground != from.foreground) AppendColor(params, pen.foreground, false);
  if (pen.background != from.background) AppendColor(params, pen.background, true);
  return params;
}

// Terminals without ECMA-48 colours: the terminfo strings one by one, from
// a reset whenever something is switched off.
void FrameEncoder::SetPenTerminfo(const Pen& pen) {
  Pen from = pen_;
  const bool something_off = (from.bold && !pen.bold) || (from.blink && !pen.blink) ||
                             (from.underline && !pen.underline) || (from.reverse && !pen.reverse) ||
                             (from.foreground >= 0 && pen.foreground < 0) ||
                             (from.background >= 0 && pen.background < 0);
  if (!pen_known_ || something_off) {
    out_ += caps_.sgr0;
    from = Pen{};
  }
  if (pen.bold && !from.bold) out_ += caps_.bold;
  if (pen.blink && !from.blink) out_ += caps_.blink;
  if (pen.underline && !from.underline) out_ += caps_.underline;
  if (pen.reverse && !from.reverse) out_ += caps_.reverse;
  if (pen.foreground >= 0 && pen.foreground != from.foreground) out_ += Param(caps_.setaf, pen.foreground);
  if (pen.background >= 0 && pen.background != from.background) out_ += Param(caps_.setab, pen.background);
}

void FrameEncoder::SetCursorVisible(bool visible) {
  const int want = visible ? 1 : 0;
  if (cursor_visible_ == want) return;
  out_ += visible ? caps_.cnorm : caps_.civis;
  cursor_visible_ = want;
}

}  // namespace vx
