#include "menus/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::HeadlessTutor;
using testing::RowAttrs;
using testing::RowText;

// A screen of every character and attribute, so that anything a box leaves
// behind or fails to give back shows.
void FillWithPattern(Console& con) {
  uint8_t* bytes = con.screen().mutable_bytes();
  for (int i = 0; i < kScreenBytes; i += 2) {
    bytes[i] = static_cast<uint8_t>(i / 2 % 251 + 1);
    bytes[i + 1] = static_cast<uint8_t>(i / 2 % 127 + 1);
  }
}

enum class Box { kQuit, kResume };

int Ask(HeadlessTutor& h, Box box) {
  return box == Box::kQuit ? QuitDialog(h.con, h.tutor.colors) : ResumeDialog(h.con, h.tutor.colors);
}

TEST(QuestionBoxTest, QuitBoxRowsAndStartingHighlight) {
  HeadlessTutor h;
  EXPECT_THROW(QuitDialog(h.con, h.tutor.colors), ScriptEnded);
  const auto legend = testing::SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(h.con.screen(), 10, 27, 53), "┌────────────────────────┐");
  EXPECT_EQ(RowText(h.con.screen(), 11, 27, 53), "│                        │");
  EXPECT_EQ(RowText(h.con.screen(), 12, 27, 53), "│ Quit VX TUTOR? Yes  No │");
  EXPECT_EQ(RowText(h.con.screen(), 13, 27, 53), "│                        │");
  EXPECT_EQ(RowText(h.con.screen(), 14, 27, 53), "└────────────────────────┘");
  EXPECT_EQ(RowAttrs(h.con.screen(), 10, legend, 27, 53), std::string(26, 't'));
  EXPECT_EQ(RowAttrs(h.con.screen(), 12, legend, 27, 53), "tttttttttttttttttcccttsttt");
}

TEST(QuestionBoxTest, ResumeBoxRowsAndStartingHighlight) {
  HeadlessTutor h;
  EXPECT_THROW(ResumeDialog(h.con, h.tutor.colors), ScriptEnded);
  const auto legend = testing::SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(h.con.screen(), 10, 23, 56), "┌───────────────────────────────┐");
  EXPECT_EQ(RowText(h.con.screen(), 11, 23, 56), "│                               │");
  EXPECT_EQ(RowText(h.con.screen(), 12, 23, 56), "│ Resume prior session? Yes  No │");
  EXPECT_EQ(RowText(h.con.screen(), 13, 23, 56), "│                               │");
  EXPECT_EQ(RowText(h.con.screen(), 14, 23, 56), "└───────────────────────────────┘");
  EXPECT_EQ(RowAttrs(h.con.screen(), 14, legend, 23, 56), std::string(33, 't'));
  EXPECT_EQ(RowAttrs(h.con.screen(), 12, legend, 23, 56), "ttttttttttttttttttttttttcccttsttt");
}

TEST(QuestionBoxTest, MovingToNoChangesOnlyTheHighlight) {
  struct Case { Box box; int first; int last; const char* yes_row; const char* no_row; };
  const Case cases[] = {
      {Box::kQuit, 27, 53, "tttttttttttttttttcccttsttt", "tttttttttttttttttsttttcctt"},
      {Box::kResume, 23, 56, "ttttttttttttttttttttttttcccttsttt", "ttttttttttttttttttttttttsttttcctt"},
  };
  for (const Case& c : cases) {
    HeadlessTutor h;
    h.platform.PushKey(key::kRight);
    EXPECT_THROW(Ask(h, c.box), ScriptEnded);
    const auto legend = testing::SchemeLegend(h.tutor.colors);
    const std::string text_before = RowText(h.con.screen(), 12, c.first, c.last);
    EXPECT_EQ(RowAttrs(h.con.screen(), 12, legend, c.first, c.last), c.no_row);
    // Back with Left; a second Left changes nothing.
    h.platform.PushKeys({key::kLeft, key::kLeft});
    EXPECT_THROW(Ask(h, c.box), ScriptEnded);
    EXPECT_EQ(RowAttrs(h.con.screen(), 12, legend, c.first, c.last), c.yes_row);
    EXPECT_EQ(RowText(h.con.screen(), 12, c.first, c.last), text_before);
  }
}

TEST(QuestionBoxTest, KeysGiveTheirAnswers) {
  struct Case { std::vector<int> keys; int answer; };
  const Case cases[] = {
      {{key::kEnter}, 1},
      {{key::kEsc}, 0},
      {{'y'}, 1},
      {{'Y'}, 1},
      {{'n'}, 0},
      {{'N'}, 0},
      {{key::kRight, 'Y'}, 1},             // Y answers yes with No highlighted
      {{key::kRight, key::kEnter}, 0},
      {{key::kRight, key::kRight, key::kEnter}, 0},  // no wrap back to Yes
      {{key::kRight, key::kLeft, key::kEnter}, 1},
      {{key::kLeft, key::kEnter}, 1},      // no wrap to No
      {{key::kRight, key::kEsc}, 0},
      // Keys without meaning leave the box open.
      {{key::kF1, key::kF10, key::kUp, key::kDown, key::kPgDn, 'x', ' ', 'z', key::kEnter}, 1},
      {{key::kRight, key::kUp, 'a', key::kEnter}, 0},
  };
  for (Box box : {Box::kQuit, Box::kResume}) {
    for (const Case& c : cases) {
      HeadlessTutor h;
      for (int k : c.keys) h.platform.PushKey(k);
      h.platform.PushKey('!');  // must still be queued afterwards
      EXPECT_EQ(Ask(h, box), c.answer) << "box " << static_cast<int>(box) << " keys " << c.keys.size();
      EXPECT_EQ(h.platform.keys_left(), 1u);
    }
  }
}

TEST(QuestionBoxTest, QuitGivesBackTheCellsItCoveredWhateverTheAnswer) {
  for (int answer_key : {int{'Y'}, int{'N'}, key::kEsc, key::kEnter}) {
    HeadlessTutor h;
    FillWithPattern(h.con);
    std::vector<uint8_t> before(h.con.screen().bytes(), h.con.screen().bytes() + kScreenBytes);
    h.platform.PushKeys({key::kRight, key::kLeft, answer_key});
    QuitDialog(h.con, h.tutor.colors);
    EXPECT_EQ(std::memcmp(before.data(), h.con.screen().bytes(), kScreenBytes), 0) << answer_key;
  }
}

TEST(QuestionBoxTest, ResumeLeavesItsBoxForTheCallerToRedraw) {
  HeadlessTutor h;
  h.platform.PushKey('N');
  ResumeDialog(h.con, h.tutor.colors);
  EXPECT_EQ(RowText(h.con.screen(), 12, 23, 56), "│ Resume prior session? Yes  No │");
}

// ------------------------------------------------------------------ notices

TEST(NoticeBoxTest, MissingFileNamesEachFile) {
  struct Case { int which; const char* line; };
  const Case cases[] = {
      {1, "│     VXTEST.EXE missing.      │"},
      {2, "│     VXTEST.TXT missing.      │"},
      {3, "│     VXTEST.NDX missing.      │"},
  };
  for (const Case& c : cases) {
    HeadlessTutor h;
    MissingFileNotice(h.con, h.tutor.colors, c.which);
    const auto legend = testing::SchemeLegend(h.tutor.colors);
    EXPECT_EQ(RowText(h.con.screen(), 13, 24, 56), "┌──────────────────────────────┐");
    EXPECT_EQ(RowText(h.con.screen(), 14, 24, 56), c.line);
    EXPECT_EQ(RowText(h.con.screen(), 15, 24, 56), "└──────────────────────────────┘");
    for (int row = 13; row <= 15; ++row)
      EXPECT_EQ(RowAttrs(h.con.screen(), row, legend, 23, 57), "t" + std::string(32, 's') + "t");
    EXPECT_EQ(RowText(h.con.screen(), 16, 24, 56), std::string(32, ' '));
  }
}

TEST(NoticeBoxTest, NoMemoryRows) {
  HeadlessTutor h;
  NoMemoryNotice(h.con, h.tutor.colors);
  const auto legend = testing::SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(h.con.screen(), 13, 24, 56), "┌──────────────────────────────┐");
  EXPECT_EQ(RowText(h.con.screen(), 14, 24, 56), "│ Not enough memory available. │");
  EXPECT_EQ(RowText(h.con.screen(), 15, 24, 56), "│  Run VX TEST independently.  │");
  EXPECT_EQ(RowText(h.con.screen(), 16, 24, 56), "└──────────────────────────────┘");
  for (int row = 13; row <= 16; ++row)
    EXPECT_EQ(RowAttrs(h.con.screen(), row, legend, 24, 56), std::string(32, 's'));
}

TEST(NoticeBoxTest, NoticesWaitTheirTicksAndLeaveTypedKeysQueued) {
  for (int notice = 0; notice < 2; ++notice) {
    HeadlessTutor h;
    // One key typed before, one during the pause.
    h.platform.PushKey('a');
    h.platform.PushKeyAt(500, 'b');
    if (notice == 0)
      MissingFileNotice(h.con, h.tutor.colors, 2);
    else
      NoMemoryNotice(h.con, h.tutor.colors);
    EXPECT_EQ(h.platform.keys_left(), 2u);
    EXPECT_GE(TicksAt(h.platform.now_ms()), 25);
    EXPECT_LT(TicksAt(h.platform.now_ms()), 27);
    EXPECT_EQ(h.con.ReadKey(), 'a');
    EXPECT_EQ(h.con.ReadKey(), 'b');
  }
}

}  // namespace
}  // namespace vx
