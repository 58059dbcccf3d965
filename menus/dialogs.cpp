#include "menus/dialogs.h"

#include "console/key_codes.h"
#include "console/box_drawing.h"

namespace vx {
namespace {

// A yes/no question on rows 10 to 14: its frame, the question row and where
// its two answer words stand.
struct QuestionBox {
  int top;          // screen offset of the top-left corner
  int inner_width;  // cells between the two vertical lines
  const char* question;
  int yes_column;   // "Yes", three cells
  int no_column;    // "No", two cells
};

//                                top   width  question row                          Yes  No
constexpr QuestionBox kQuitBox = {1654, 24, " Quit VX TUTOR? Yes  No ",              44, 49};
constexpr QuestionBox kResumeBox = {1646, 31, " Resume prior session? Yes  No ",    47, 52};

constexpr int kQuestionRow = 12;
constexpr int kQuitSavedCells = 26;

// The chosen word in the cursor colour; of the other one, the first letter in
// the selection colour and the rest in the text colour.
void DrawChoice(Console& con, const ColorScheme& colors, const QuestionBox& box, bool yes) {
  const int yes_at = Offset(kQuestionRow, box.yes_column);
  const int no_at = Offset(kQuestionRow, box.no_column);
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

int AskQuestion(Console& con, const ColorScheme& colors, const QuestionBox& box) {
  DrawBox(con, box.top, box.inner_width, {"", box.question, ""}, colors.text);
  bool yes = true;
  DrawChoice(con, colors, box, yes);
  for (;;) {
    switch (con.ReadKey()) {
      case 'Y': case 'y': return 1;
      case 'N': case 'n': case key::kEsc: return 0;
      case key::kEnter: return yes ? 1 : 0;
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

// Notice boxes: columns 24 to 55 from row 13, in the selection colour.
constexpr int kNoticeTop = 2128;
constexpr int kNoticeWidth = 30;

constexpr const char* kMissingFileLines[] = {
    "     VXTEST.EXE missing.      ",
    "     VXTEST.TXT missing.      ",
    "     VXTEST.NDX missing.      ",
};

}  // namespace

int QuitDialog(Console& con, const ColorScheme& colors) {
  // The question can come over any screen, so it gives back what it covers.
  unsigned char saved[5][kQuitSavedCells * 2];
  for (int row = 0; row < 5; ++row)
    con.SaveBlock(saved[row], kQuitBox.top + row * 160, sizeof saved[row]);
  const int answer = AskQuestion(con, colors, kQuitBox);
  for (int row = 0; row < 5; ++row)
    con.RestoreBlock(saved[row], kQuitBox.top + row * 160, sizeof saved[row]);
  return answer;
}

int ResumeDialog(Console& con, const ColorScheme& colors) {
  return AskQuestion(con, colors, kResumeBox);
}

void MissingFileNotice(Console& con, const ColorScheme& colors, int which) {
  // Only 1 to 3 occur; anything else names the program, the first file checked.
  const int index = which >= 1 && which <= 3 ? which - 1 : 0;
  DrawBox(con, kNoticeTop, kNoticeWidth, {kMissingFileLines[index]}, colors.selection);
  con.PauseTicks();
}

void NoMemoryNotice(Console& con, const ColorScheme& colors) {
  DrawBox(con, kNoticeTop, kNoticeWidth,
          {" Not enough memory available. ", "  Run VX TEST independently.  "}, colors.selection);
  con.PauseTicks();
}

}  // namespace vx
