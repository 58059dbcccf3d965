#include "console/notice.h"

#include "console/box_drawing.h"

namespace vx {
namespace {

constexpr const char* kWriteErrorLines[2] = {
    "  Error writing VXTUTOR.DEF   ",
    "  Error writing VXTUTOR.COL   ",
};

}  // namespace

void ShowNotice(Console& con, int top, int inner_width, std::initializer_list<const char*> lines, int attr,
                NoticeBeep beep) {
  if (beep == NoticeBeep::kYes) con.Beep();
  DrawBox(con, top, inner_width, lines, attr);
  con.PauseTicks();
}

void WriteErrorNotice(Console& con, const ColorScheme& colors, SavedFile which) {
  ShowNotice(con, Offset(kNoticeRow, kNoticeColumn), kNoticeInnerWidth,
             {kWriteErrorLines[which == SavedFile::kColors ? 1 : 0]}, colors.selection, NoticeBeep::kYes);
}

}  // namespace vx
