#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "questions/answer_boxes.h"
#include "tests/glossary/glossary_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using namespace key;
using testing::RowAttrs;
using testing::RowText;

// Every picture the box showed while it waited.
struct Shots {
  explicit Shots(testing::HeadlessTutor& h) {
    h.platform.set_present_hook([this](const TextScreen& s) { screens.push_back(s); });
  }
  std::vector<TextScreen> screens;
};

TEST(ShowCorrectNotice, ShowsTheBoxUntilAKeyWhichItTakes) {
  testing::HeadlessTutor h;
  testing::FillPattern(h.con);
  const std::string before = testing::RowBytes(h.con.screen(), 0, 24);
  Shots shots(h);
  h.platform.PushKeyAt(1200, 'x');
  h.platform.PushKeyAt(1300, 'q');
  ShowCorrectNotice(h.con, h.tutor.colors);

  ASSERT_FALSE(shots.screens.empty());
  const TextScreen& shown = shots.screens.front();
  const auto legend = testing::SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(shown, 10, 27, 55), "┌──────────────────────────┐");
  EXPECT_EQ(RowText(shown, 11, 27, 55), "│                          │");
  EXPECT_EQ(RowText(shown, 12, 27, 55), "│ Your answer is correct ! │");
  EXPECT_EQ(RowText(shown, 13, 27, 55), "│                          │");
  EXPECT_EQ(RowText(shown, 14, 27, 55), "└──────────────────────────┘");
  for (int row = 10; row <= 14; ++row) EXPECT_EQ(RowAttrs(shown, row, legend, 27, 55), std::string(28, 't'));
  EXPECT_EQ(RowText(shown, 9), RowText(h.con.screen(), 9)) << "nothing drawn outside the box";

  EXPECT_EQ(testing::RowBytes(h.con.screen(), 0, 24), before);
  EXPECT_EQ(h.platform.now_ms(), 1200);
  EXPECT_EQ(h.con.ReadKey(), 'q') << "the key that ended the wait is gone";
}

TEST(ShowCorrectNotice, EndsByItselfAfterFiveSeconds) {
  testing::HeadlessTutor h;
  testing::FillPattern(h.con);
  const std::string before = testing::RowBytes(h.con.screen(), 0, 24);
  h.platform.PushKeyAt(60000, 'q');
  ShowCorrectNotice(h.con, h.tutor.colors);
  EXPECT_EQ(h.platform.now_ms(), 5000);
  EXPECT_EQ(testing::RowBytes(h.con.screen(), 0, 24), before);
  EXPECT_EQ(h.platform.keys_left(), 1u);
}

TEST(AskTryAgain, Keys) {
  const struct Case {
    const char* name;
    std::vector<int> keys;
    int result;
  } cases[] = {
      {"Enter takes Yes", {kEnter}, 1},
      {"Right then Enter", {kRight, kEnter}, 0},
      {"Right, Left, Enter", {kRight, kLeft, kEnter}, 1},
      {"Left on Yes stays", {kLeft, kEnter}, 1},
      {"Right on No stays", {kRight, kRight, kEnter}, 0},
      {"Esc", {kEsc}, 0},
      {"n", {'n'}, 0},
      {"N", {'N'}, 0},
      {"y", {'y'}, 1},
      {"Y after Right", {kRight, 'Y'}, 1},
      {"other keys ignored", {'x', kDown, kF1, kEnter}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    for (int k : c.keys) h.platform.PushKey(k);
    EXPECT_EQ(AskTryAgain(h.con, h.tutor.colors), c.result);
    EXPECT_EQ(h.platform.keys_left(), 0u);
  }
}

TEST(AskTryAgain, BoxAndChoiceMarks) {
  testing::HeadlessTutor h;
  testing::FillPattern(h.con);
  const std::string before = testing::RowBytes(h.con.screen(), 0, 24);
  Shots shots(h);
  h.platform.PushKeys({kRight, kEsc});
  EXPECT_EQ(AskTryAgain(h.con, h.tutor.colors), 0);
  ASSERT_EQ(shots.screens.size(), 2u);
  const TextScreen& on_yes = shots.screens[0];
  const TextScreen& on_no = shots.screens[1];
  EXPECT_EQ(RowText(on_yes, 10, 27, 59), "┌──────────────────────────────┐");
  EXPECT_EQ(RowText(on_yes, 11, 27, 59), "│   Your answer is incorrect.  │");
  EXPECT_EQ(RowText(on_yes, 12, 27, 59), "│ Would you like to try again? │");
  EXPECT_EQ(RowText(on_yes, 13, 27, 59), "│                              │");
  EXPECT_EQ(RowText(on_yes, 14, 27, 59), "│          Yes   No            │");
  EXPECT_EQ(RowText(on_yes, 15, 27, 59), "└──────────────────────────────┘");
  const auto legend = testing::SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowAttrs(on_yes, 13, legend, 27, 59), std::string(32, 't'));
  EXPECT_EQ(RowAttrs(on_yes, 14, legend, 27, 59), "tttttttttttccctttstttttttttttttt");
  EXPECT_EQ(RowAttrs(on_no, 14, legend, 27, 59), "tttttttttttstttttccttttttttttttt");
  EXPECT_EQ(testing::RowBytes(h.con.screen(), 0, 24), before);
}

}  // namespace
}  // namespace vx
