#include "menus/dialogs.h"

#include "console/box_drawing.h"
#include "console/notice.h"
#include "console/yes_no_box.h"

namespace vx {
namespace {

// The two questions on rows 10 to 14; the quit question can come over any
// screen, so it gives back what it covers.
//                             row col  width  lines                                                  row  Yes  No  gives back
constexpr YesNoBox kQuitBox = {10, 27, 24, {"", " Quit VX TUTOR? Yes  No ", ""}, 3,               12,  44,  49, true};
constexpr YesNoBox kResumeBox = {10, 23, 31, {"", " Resume prior session? Yes  No ", ""}, 3,      12,  47,  52, false};

// Notice boxes: columns 24 to 55 from row 13, in the selection colour.
constexpr int kNoticeTop = Offset(kNoticeRow, kNoticeColumn);
constexpr int kNoticeWidth = kNoticeInnerWidth;

constexpr const char* kMissingFileLines[] = {
    "     VXTEST.EXE missing.      ",
    "     VXTEST.TXT missing.      ",
    "     VXTEST.NDX missing.      ",
};

}  // namespace

bool QuitDialog(Console& con, const ColorScheme& colors) { return AskYesNo(con, colors, kQuitBox); }

bool ResumeDialog(Console& con, const ColorScheme& colors) { return AskYesNo(con, colors, kResumeBox); }

void MissingFileNotice(Console& con, const ColorScheme& colors, int which) {
  // Only 1 to 3 occur; anything else names the program, the first file checked.
  const int index = which >= 1 && which <= 3 ? which - 1 : 0;
  ShowNotice(con, kNoticeTop, kNoticeWidth, {kMissingFileLines[index]}, colors.selection, NoticeBeep::kNo);
}

void NoMemoryNotice(Console& con, const ColorScheme& colors) {
  ShowNotice(con, kNoticeTop, kNoticeWidth, {" Not enough memory available. ", "  Run VX TEST independently.  "},
             colors.selection, NoticeBeep::kNo);
}

}  // namespace vx
