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

void DrawGlossaryFrame(Tutor& tutor) {
  const int attr = tutor.colors.glossary;
  tutor.con.PutText(Offset(kGlossaryTopRow, 0), TopRow().c_str(), attr);
  const std::string middle = MiddleRow();
  for (int row = kGlossaryTopRow + 1; row < kFrameBottomRow; ++row)
    tutor.con.PutText(Offset(row, 0), middle.c_str(), attr);
  tutor.con.PutText(Offset(kFrameBottomRow, 0), BottomRow().c_str(), attr);
  DrawGlossaryHelp(tutor.con, tutor.colors);
}

void WriteGlossaryList(Tutor& tutor, int top) {
  for (int r = 0; r < kGlossaryListRows && top + r < kGlossaryTermCount; ++r)
    tutor.con.PutChars(Offset(kGlossaryListRow + r, kGlossaryTermColumn), GlossaryTerms[top + r],
                       kGlossaryTermWidth);
}

void MoveGlossaryBar(Tutor& tutor, int new_row, int old_row) {
  tutor.con.PutAttr(Offset(kGlossaryListRow + old_row, 1), 29, tutor.colors.glossary);
  tutor.con.PutAttr(Offset(kGlossaryListRow + new_row, 1), 29, tutor.colors.cursor);
}

}  // namespace vx
