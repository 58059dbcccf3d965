#include "glossary/glossary_window.h"

#include <string>

#include "console/box_drawing.h"
#include "console/screen_frame.h"
#include "glossary/glossary_terms.h"

namespace vx {
namespace {

// The shared box characters, and the two tees where the panes meet.
constexpr char kTopLeft = kBoxTopLeft, kTopRight = kBoxTopRight;
constexpr char kBottomLeft = kBoxBottomLeft, kBottomRight = kBoxBottomRight;
constexpr char kLine = kBoxHorizontal, kBar = kBoxVertical, kTeeDown = '\xC2', kTeeUp = '\xC1';
constexpr int kFrameBottomRow = 21;

std::string Lines(int n) { return std::string(n, kLine); }

// The three kinds of frame row, 79 characters each, split at column 30.
std::string TopRow() {
  return kTopLeft + Lines(5) + "Glossary Selection" + Lines(6) + kTeeDown + Lines(16) +
         "Item Description" + Lines(15) + kTopRight;
}
std::string MiddleRow() {
  return kBar + std::string(29, ' ') + kBar + std::string(47, ' ') + kBar;
}
std::string BottomRow() { return kBottomLeft + Lines(29) + kTeeUp + Lines(47) + kBottomRight; }

}  // namespace

void DrawGlossaryFrame(Console& con, const ColorScheme& colors) {
  const int attr = colors.glossary;
  con.PutText(Offset(kGlossaryTopRow, 0), TopRow().c_str(), attr);
  const std::string middle = MiddleRow();
  for (int row = kGlossaryTopRow + 1; row < kFrameBottomRow; ++row)
    con.PutText(Offset(row, 0), middle.c_str(), attr);
  con.PutText(Offset(kFrameBottomRow, 0), BottomRow().c_str(), attr);
  DrawGlossaryHelp(con, colors);
}

void WriteGlossaryList(Console& con, int top) {
  for (int r = 0; r < kGlossaryListRows && top + r < kGlossaryTermCount; ++r)
    con.PutChars(Offset(kGlossaryListRow + r, kGlossaryTermColumn), GlossaryTerms[top + r],
                       kGlossaryTermWidth);
}

void MoveGlossaryBar(Console& con, const ColorScheme& colors, int new_row, int old_row) {
  con.PutAttr(Offset(kGlossaryListRow + old_row, 1), 29, colors.glossary);
  con.PutAttr(Offset(kGlossaryListRow + new_row, 1), 29, colors.cursor);
}

}  // namespace vx
