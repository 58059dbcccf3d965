#include "console/yes_no_box.h"

#include <initializer_list>

#include "console/box_drawing.h"
#include "console/key_codes.h"

namespace vx {
namespace {

constexpr int kMaxRows = 6;  // the frame and at most four lines
constexpr int kMaxCells = kColumns;

void DrawChoice(Console& con, const ColorScheme& colors, const YesNoBox& box, bool yes) {
  const int yes_at = Offset(box.choice_row, box.yes_column);
  const int no_at = Offset(box.choice_row, box.no_column);
  if (yes) {
    con.PutAttr(yes_at, 3, colors.cursor);
    con.PutAttr(no_at, 1, colors.selection);
    con.PutAttr(no_at + 2, 1, colors.text);
  } else {
    con.PutAttr(no_at, 2, colors.cursor);
    con.PutAttr(yes_at, 1, colors.selection);
    con.PutAttr(yes_at + 2, 2, colors.text);
  }
}

bool ReadAnswer(Console& con, const ColorScheme& colors, const YesNoBox& box) {
  bool yes = true;
  DrawChoice(con, colors, box, yes);
  for (;;) {
    switch (con.ReadKey()) {
      case 'Y': case 'y': return true;
      case 'N': case 'n': case key::kEsc: return false;
      case key::kEnter: return yes;
      case key::kLeft:
        if (!yes) DrawChoice(con, colors, box, yes = true);
        break;
      case key::kRight:
        if (yes) DrawChoice(con, colors, box, yes = false);
        break;
      default: break;
    }
  }
}

void Draw(Console& con, const ColorScheme& colors, const YesNoBox& box) {
  const char* const* l = box.lines;
  const int top = Offset(box.row, box.column);
  switch (box.line_count) {
    case 1: DrawBox(con, top, box.inner_width, {l[0]}, colors.text); break;
    case 2: DrawBox(con, top, box.inner_width, {l[0], l[1]}, colors.text); break;
    case 3: DrawBox(con, top, box.inner_width, {l[0], l[1], l[2]}, colors.text); break;
    default: DrawBox(con, top, box.inner_width, {l[0], l[1], l[2], l[3]}, colors.text); break;
  }
}

}  // namespace

bool AskYesNo(Console& con, const ColorScheme& colors, const YesNoBox& box) {
  const int rows = box.line_count + 2;
  const auto bytes = static_cast<uint16_t>(2 * (box.inner_width + 2));
  uint8_t saved[kMaxRows][2 * kMaxCells];
  if (box.gives_back)
    for (int r = 0; r < rows; ++r) con.SaveBlock(saved[r], Offset(box.row + r, box.column), bytes);
  Draw(con, colors, box);
  const bool yes = ReadAnswer(con, colors, box);
  if (box.gives_back)
    for (int r = 0; r < rows; ++r) con.RestoreBlock(saved[r], Offset(box.row + r, box.column), bytes);
  return yes;
}

}  // namespace vx
