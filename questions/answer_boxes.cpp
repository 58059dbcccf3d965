#include "questions/answer_boxes.h"

#include "console/box_drawing.h"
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

// Saves `rows` rows of `cells` cells from the box corner and gives them back on scope exit.
class SavedBox {
 public:
  SavedBox(Console& con, int rows, int cells) : con_(con), rows_(rows), bytes_(cells * 2) {
    for (int r = 0; r < rows_; ++r)
      con_.SaveBlock(saved_[r], Offset(kBoxTopRow + r, kBoxColumn), static_cast<uint16_t>(bytes_));
  }
  ~SavedBox() {
    for (int r = 0; r < rows_; ++r)
      con_.RestoreBlock(saved_[r], Offset(kBoxTopRow + r, kBoxColumn), static_cast<uint16_t>(bytes_));
  }
  SavedBox(const SavedBox&) = delete;
  SavedBox& operator=(const SavedBox&) = delete;

 private:
  Console& con_;
  int rows_;
  int bytes_;
  uint8_t saved_[kNoticeRows][2 * kNoticeSavedCells] = {};
};

}  // namespace

void ShowCorrectNotice(Console& con, const ColorScheme& colors) {
  SavedBox saved(con, kNoticeRows, kNoticeSavedCells);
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
