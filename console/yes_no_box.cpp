#include "console/yes_no_box.h"

#include <initializer_list>
#include <optional>

#include "console/box_drawing.h"
#include "console/key_codes.h"
#include "console/saved_region.h"

namespace vx {
namespace {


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
  std::optional<SavedRegion> saved;
  if (box.gives_back) saved.emplace(con, box.row, box.column, box.line_count + 2, box.inner_width + 2);
  Draw(con, colors, box);
  return ReadAnswer(con, colors, box);
}

}  // namespace vx
