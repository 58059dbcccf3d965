#include "questions/answer_boxes.h"

#include "console/box_drawing.h"
#include "console/saved_region.h"
#include "console/yes_no_box.h"

namespace vx {
namespace {

constexpr int kBoxColumn = 27;
constexpr int kBoxTopRow = 10;

constexpr int kNoticeRows = 5;
constexpr int kNoticeInner = 26;
constexpr int kNoticeSavedCells = 31;

constexpr int kAskInner = 30;
constexpr int kChoiceRow = 14;
constexpr int kYesColumn = 38;  // "Yes" at 38 to 40
constexpr int kNoColumn = 44;   // "No" at 44 and 45

}  // namespace

void ShowCorrectNotice(Console& con, const ColorScheme& colors) {
  const SavedRegion saved(con, kBoxTopRow, kBoxColumn, kNoticeRows, kNoticeSavedCells);
  DrawBox(con, Offset(kBoxTopRow, kBoxColumn), kNoticeInner, {"", " Your answer is correct ! ", ""}, colors.text);
  con.WaitSecondsOrKey(5);
}

bool AskTryAgain(Console& con, const ColorScheme& colors) {
  static constexpr YesNoBox kTryAgain = {
      kBoxTopRow, kBoxColumn, kAskInner,
      {"   Your answer is incorrect.  ", " Would you like to try again? ", "", "          Yes   No            "}, 4,
      kChoiceRow, kYesColumn, kNoColumn, true};
  return AskYesNo(con, colors, kTryAgain);
}

}  // namespace vx
