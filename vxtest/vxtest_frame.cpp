/*
 * Paints what the screens of VX TEST share: title rows, help line, content area, boxes and
 * messages. It keeps no state; everything goes straight to the console it is given. ShowMessage
 * clears the content and does not bring it back, so a caller that goes on must draw its own screen
 * again.
 */
#include "vxtest/vxtest_frame.h"

#include <algorithm>

#include "console/box_drawing.h"
#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "console/yes_no_box.h"

namespace vx::vxtest {
namespace {

constexpr char kRule = '\xC4';

// Pads or cuts `text` to 80 cells.
std::string FullRow(const std::string& text) {
  std::string row = text.substr(0, kColumns);
  row.resize(kColumns, ' ');
  return row;
}

constexpr int kLeaveRow = 10;
constexpr int kLeaveColumn = 25;
constexpr int kLeaveWidth = 30;
// Counted from the text in AskLeave: the inside of the box starts at column 26 and "Yes" stands 20
// characters into the row, so at 46; "No" follows 5 later. A change to the wording or to
// kLeaveColumn must change this too.
constexpr int kLeaveYes = 46;  // "Yes" columns 46 to 48, "No" 51 and 52

}  // namespace

void DrawTestTitle(Console& con, const ColorScheme& colors, const std::string& status) {
  std::string row = FullRow("           VX TEST");
  // One blank cell stays at the right edge: a status of 7 characters takes columns 72 to 78. It
  // must be shorter than 80 characters, or the position would wrap below zero.
  if (!status.empty()) row.replace(kColumns - 1 - status.size(), status.size(), status);
  con.PutText(Offset(0, 0), row.c_str(), kColumns, colors.selection);
  con.PutText(Offset(1, 0), std::string(kColumns, kRule).c_str(), kColumns, colors.selection);
}

// DrawTestHelp turns a Help value into a line id by adding an offset. This catches an entry added
// to only one of the two enums, but not two entries swapped in the middle, so keep their order in
// step by hand.
static_assert(static_cast<int>(Help::kMessage) ==
              static_cast<int>(HelpLineId::kTestMessage) - static_cast<int>(HelpLineId::kTestSelection));

void DrawTestHelp(Console& con, const ColorScheme& colors, Help help) {
  // VX TEST's lines follow the tutor's in the shared table, in Help's order.
  DrawHelpLine(con, colors, static_cast<HelpLineId>(static_cast<int>(HelpLineId::kTestSelection) + static_cast<int>(help)));
}

void ClearContent(Console& con, const ColorScheme& colors) {
  con.ClearWindow(2, 0, 22, kColumns, colors.text);
}

void DrawFrame(Console& con, int row, int column, const std::vector<std::string>& inner, int attr) {
  size_t width = 0;
  for (const auto& line : inner) width = std::max(width, line.size());
  DrawBox(con, Offset(row, column), static_cast<int>(width), inner, attr);
}

bool AskLeave(Console& con, const ColorScheme& colors) {
  static constexpr YesNoBox kLeave = {
      kLeaveRow, kLeaveColumn, kLeaveWidth - 2,
      {"", "  Leave this test?  Yes  No ", ""}, 3,
      12, kLeaveYes, kLeaveYes + 5, true};
  return AskYesNo(con, colors, kLeave);
}

void ShowMessage(Console& con, const ColorScheme& colors, const std::vector<std::string>& lines) {
  ClearContent(con, colors);
  DrawTestHelp(con, colors, Help::kMessage);
  size_t width = 0;
  for (const auto& line : lines) width = std::max(width, line.size() + 2);
  std::vector<std::string> inner;
  for (const auto& line : lines) inner.push_back(" " + line + " ");
  // Centres the box, borders included: a longest line of 26 characters gives width 28 and column
  // (80 - 28 - 2) / 2 = 25. Lines may have at most 76 characters.
  const int column = static_cast<int>(kColumns - width - 2) / 2;
  DrawFrame(con, 10, column, inner, colors.selection);
  con.ReadKey();
}

}  // namespace vx::vxtest
