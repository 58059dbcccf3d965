#include "shell/opening_screens.h"

#include <string>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "formats/opening_screen.h"

namespace vx {
namespace {

constexpr int kFirstRow = 2;
constexpr size_t kMaxLineLength = 79;  // and its trailing blank fills the row

// Shows the lines stored from `offset` on rows 2 to 22 and waits for a key.
// Lines are written as strings, so a byte 0 ends what a line shows.
// An over-long line is cut at 79 characters and a screen cut short by the
// end of the data shows what there is, so nothing spills out of its row.
int ShowOpeningScreen(Tutor& tutor, int32_t offset, void (*draw_help)(Console&, const ColorScheme&)) {
  Console& con = tutor.con;
  con.ClearWindow(2, 0, 24, 80, tutor.colors.text);
  draw_help(con, tutor.colors);
  if (tutor.files.lesson.Seek(offset)) {
    const OpeningScreen screen = DecodeOpeningScreen(tutor.files.lesson);
    for (size_t i = 0; i < screen.lines.size(); ++i) {
      std::string shown = screen.lines[i].text.substr(0, kMaxLineLength);
      if (screen.lines[i].ended) shown.push_back(' ');
      con.PutText(Offset(kFirstRow + static_cast<int>(i), 0), shown.c_str(), tutor.colors.text);
    }
  }
  return con.ReadKey();
}

}  // namespace

void ShowOpeningScreens(Tutor& tutor) {
  // The first screen's stored offset is one past where it starts; one that
  // is not positive has no start (the seek refuses -1: a blank screen).
  const int32_t* offsets = tutor.files.tables.opening_screen_offsets;
  const int32_t first = offsets[0] > 0 ? offsets[0] - 1 : -1;
  if (ShowOpeningScreen(tutor, first, DrawOpeningHelp1) == key::kEsc) return;
  ShowOpeningScreen(tutor, offsets[1], DrawOpeningHelp2);
}

}  // namespace vx
