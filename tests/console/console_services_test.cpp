#include "console/console.h"

#include <gtest/gtest.h>

#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::RowAttrs;

struct Services : ::testing::Test {
  HeadlessPlatform platform;
  Console con{platform};
};

struct ClearCase {
  int top, left, bottom, right_limit;
  int first_row, last_row;  // rows expected cleared
  const char* row_attrs;    // each cleared row; 'c' cleared, '7' untouched
};

TEST_F(Services, ClearWindowLimits) {
  const ClearCase cases[] = {
      {0, 0, 25, 80, 0, 24, "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"},
      {2, 0, 22, 80, 2, 22, "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"},
      {0, 0, 0, 79, 0, 0, "ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc7"},
      {5, 10, 5, 13, 5, 5, "7777777777ccc7777777777777777777777777777777777777777777777777777777777777777777"},
      {24, 0, 255, 200, 24, 24, "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"},
  };
  const std::map<int, char> legend = {{0x1E, 'c'}, {7, '7'}};
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << "," << c.left << "," << c.bottom << "," << c.right_limit);
    Console fresh{platform};
    fresh.PutText(Offset(c.first_row, c.left), "x", 7);
    fresh.ClearWindow(c.top, c.left, c.bottom, c.right_limit, 0x1E);
    for (int row = 0; row < kRows; ++row) {
      const bool cleared = row >= c.first_row && row <= c.last_row;
      EXPECT_EQ(RowAttrs(fresh.screen(), row, legend), cleared ? c.row_attrs : std::string(80, '7'))
          << "row " << row;
    }
    EXPECT_EQ(fresh.screen().Char(c.first_row, c.left), ' ') << "blanks written";
  }
}

TEST_F(Services, SetBorderTakesTheBackgroundPlus16) {
  const struct { int attribute, border; } cases[] = {
      {0, 16}, {7, 16}, {15, 16}, {16, 17}, {120, 23}, {0x7F, 23}, {0xFF, 31}, {-1, 16}, {-32, 14},
  };
  for (const auto& c : cases) {
    con.SetBorder(c.attribute);
    con.Present();
    EXPECT_EQ(platform.last_border(), c.border) << "attribute " << c.attribute;
  }
}

TEST_F(Services, CursorShapeFollowsTheAdapter) {
  const struct { bool mono; int show; bool visible; int start, end; } cases[] = {
      {false, 1, true, 6, 7}, {true, 1, true, 12, 13}, {false, 0, false, 32, 0},
      {true, 0x100, false, 32, 0},  // only the low 8 bits count
      {false, 0x1FF, true, 6, 7},
  };
  for (const auto& c : cases) {
    platform.set_monochrome(c.mono);
    con.SetCursorVisible(c.show);
    con.MoveCursor(1);
    con.Present();
    const CursorState& shown = platform.last_cursor();
    EXPECT_EQ(shown.visible, c.visible) << c.show;
    EXPECT_EQ(shown.start_line, c.start) << c.show;
    EXPECT_EQ(shown.end_line, c.end) << c.show;
    EXPECT_EQ(shown.row, 1);
    EXPECT_EQ(shown.column, 0);
  }
}

TEST_F(Services, ReadAttrAtCursorReadsTheCellUnderIt) {
  con.PutText(Offset(3, 9), "q", 0x4F);
  con.MoveCursor(3, 9);
  EXPECT_EQ(con.ReadAttrAtCursor(), 0x4F);
  con.MoveCursor(0, 0);
  EXPECT_EQ(con.ReadAttrAtCursor(), 7);
}

TEST_F(Services, ReadKeyReturnsQueuedKeysOldestFirstAndPresentsFirst) {
  platform.PushKeys({'a', key::kF1, key::kEnter});
  EXPECT_EQ(con.ReadKey(), 'a');
  EXPECT_EQ(platform.presents(), 1);
  EXPECT_EQ(con.ReadKey(), key::kF1);
  EXPECT_EQ(con.ReadKey(), key::kEnter);
}

TEST_F(Services, WaitSecondsOrKeyEndsAtTheTargetSecond) {
  // (start of the wait as seconds.milliseconds past the minute, seconds) -> ms waited
  const struct { int start_ms, seconds; int64_t waited; } cases[] = {
      {57'000, 5, 5'000}, {57'999, 5, 4'001}, {30'500, 1, 500}, {59'999, 59, 58'001},
  };
  for (const auto& c : cases) {
    HeadlessPlatform p;
    p.set_time_of_day_start(10LL * 3600'000 + c.start_ms);
    Console console{p};
    console.WaitSecondsOrKey(c.seconds);
    EXPECT_EQ(p.now_ms(), c.waited) << c.start_ms << " + " << c.seconds;
  }
}

TEST_F(Services, WaitSecondsOrKeyAcrossMidnight) {
  platform.set_time_of_day_start(86'400'000 - 3'000);  // 23:59:57
  con.WaitSecondsOrKey(5);
  EXPECT_EQ(platform.now_ms(), 5'000);
}

TEST_F(Services, AKeyEndsWaitSecondsOrKeyAndIsConsumed) {
  platform.set_time_of_day_start(10LL * 3600'000);
  platform.PushKeyAt(1'200, 'k');
  platform.PushKeyAt(1'300, 'm');
  con.WaitSecondsOrKey(5);
  EXPECT_EQ(platform.now_ms(), 1'200);
  EXPECT_EQ(con.ReadKey(), 'm');
}

TEST_F(Services, PauseTicksWaits25TicksAndLeavesKeysQueued) {
  platform.Advance(12'345);  // anywhere on the counter
  const int64_t start = platform.now_ms();
  platform.PushKeyAt(start + 100, 'k');
  con.PauseTicks();
  const int64_t waited = platform.now_ms() - start;
  EXPECT_GE(TicksAt(platform.now_ms()) - TicksAt(start), 25);
  EXPECT_LT(TicksAt(platform.now_ms() - 1) - TicksAt(start), 25) << "not a tick longer";
  EXPECT_GT(waited, 1'300);
  EXPECT_LT(waited, 1'430);
  EXPECT_EQ(platform.keys_left(), 1u);
  EXPECT_EQ(con.ReadKey(), 'k');
}

TEST_F(Services, BeepRingsOnce) {
  con.Beep();
  EXPECT_EQ(platform.beeps(), 1);
}

}  // namespace
}  // namespace vx
