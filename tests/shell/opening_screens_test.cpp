#include <gtest/gtest.h>

#include <string>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "shell/opening_screens.h"
#include "tests/shell/course_fixture.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::CourseFixture;
using testing::HeadlessTutor;
using testing::RowAttrs;
using testing::RowText;
using testing::TempDir;

std::string Row(const std::string& text) {
  std::string row = text;
  row.resize(80, ' ');
  return row;
}

// A tutor with `lesson` open and the two screens at the given stored offsets.
struct OpeningFixture {
  TempDir dir;
  HeadlessTutor h;
  OpeningFixture(const std::string& lesson, int first, int second) {
    TempDir::Write("VXTUTOR.TXT", lesson);
    EXPECT_TRUE(h.tutor.files.lesson.Open("VXTUTOR.TXT"));
    h.tutor.files.tables.opening_screen_offsets[0] = first + 1;
    h.tutor.files.tables.opening_screen_offsets[1] = second;
    h.tutor.colors.text = 0x17;  // so that the help line and the text differ
  }
  // Shows the screens; false when they were still waiting for a key.
  bool Show() {
    return !testing::ScriptRanOut([&] { ShowOpeningScreens(h.tutor); });
  }
  std::string Text(int row) const { return RowText(h.con.screen(), row); }
};

void ExpectHelp(const OpeningFixture& f, void (*draw)(Console&, const ColorScheme&)) {
  HeadlessPlatform other;
  Console reference(other);
  draw(reference, f.h.tutor.colors);
  const auto legend = testing::SchemeLegend(f.h.tutor.colors);
  for (int row = 23; row <= 24; ++row) {
    EXPECT_EQ(f.Text(row), RowText(reference.screen(), row));
    EXPECT_EQ(RowAttrs(f.h.con.screen(), row, legend), RowAttrs(reference.screen(), row, legend));
  }
}

TEST(OpeningScreensTest, ScreenOneShowsItsTwentyOneLinesFromOneBeforeItsOffset) {
  CourseFixture course;
  OpeningFixture f(course.lesson, course.screen1, course.screen2);
  // What the operating system left on the screen goes.
  f.h.con.PutText(Offset(2, 0), "left over", 0x4F);
  EXPECT_FALSE(f.Show());
  for (int line = 1; line <= 21; ++line)
    EXPECT_EQ(f.Text(line + 1), Row(CourseFixture::ScreenLine(1, line) + " ")) << line;
  const auto legend = testing::SchemeLegend(f.h.tutor.colors);
  for (int row = 2; row <= 22; ++row)
    EXPECT_EQ(RowAttrs(f.h.con.screen(), row, legend), std::string(80, 't')) << row;
  ExpectHelp(f, DrawOpeningHelp1);
}

TEST(OpeningScreensTest, KeysLeadFromScreenOneToScreenTwo) {
  struct Case { int first_key; int keys_read; bool second_shown; };
  const Case cases[] = {
      {key::kEsc, 1, false},    // Esc goes straight to the menus
      {key::kEnter, 2, true},
      {'x', 2, true},
      {key::kF10, 2, true},
  };
  for (const Case& c : cases) {
    CourseFixture course;
    OpeningFixture f(course.lesson, course.screen1, course.screen2);
    f.h.platform.PushKeys({c.first_key, key::kEsc, 'z'});
    EXPECT_TRUE(f.Show());
    EXPECT_EQ(f.h.platform.keys_left(), 3u - c.keys_read) << c.first_key;
    const int screen = c.second_shown ? 2 : 1;
    EXPECT_EQ(f.Text(2), Row(CourseFixture::ScreenLine(screen, 1) + " "));
    EXPECT_EQ(f.Text(22), Row(CourseFixture::ScreenLine(screen, 21) + " "));
    ExpectHelp(f, c.second_shown ? DrawOpeningHelp2 : DrawOpeningHelp1);
  }
}

TEST(OpeningScreensTest, OverlongLinesAndShortDataStayInTheirRows) {
  // Screen 2: a line of 100 characters, then two lines, the last one cut off
  // by the end of the file.
  const std::string screen1 = "first\n";
  const std::string screen2 = std::string(100, 'L') + "\nnext\nlast without end";
  OpeningFixture f(screen1 + screen2, 0, static_cast<int>(screen1.size()));
  // The first screen's stored offset 1 means "from byte 0".
  f.h.platform.PushKey(key::kEnter);
  EXPECT_FALSE(f.Show());
  EXPECT_EQ(f.Text(2), std::string(79, 'L') + " ");
  EXPECT_EQ(f.Text(3), Row("next "));
  EXPECT_EQ(f.Text(4), Row("last without end"));
  for (int row = 5; row <= 22; ++row) EXPECT_EQ(f.Text(row), Row("")) << row;
}

// Each line is written as a string: a byte 0 in it ends what is shown of
// that line, and the rest of the row keeps the cleared blanks.
TEST(OpeningScreensTest, AZeroByteEndsWhatAScreenLineShows) {
  const std::string lesson = std::string("AB\0CD\nnext\n", 11);
  OpeningFixture f(lesson, 0, 0);
  f.h.con.PutText(Offset(2, 0), std::string(80, 'x').c_str(), 0x4F);
  EXPECT_FALSE(f.Show());
  EXPECT_EQ(f.Text(2), Row("AB"));
  EXPECT_EQ(RowAttrs(f.h.con.screen(), 2, testing::SchemeLegend(f.h.tutor.colors)), std::string(80, 't'));
  EXPECT_EQ(f.Text(3), Row("next "));
}

TEST(OpeningScreensTest, AScreenPastTheEndOfTheFileIsBlank) {
  CourseFixture course;
  OpeningFixture f(course.lesson, course.screen1, static_cast<int>(course.lesson.size()) + 50);
  f.h.platform.PushKey(key::kEnter);
  EXPECT_FALSE(f.Show());
  for (int row = 2; row <= 22; ++row) EXPECT_EQ(f.Text(row), Row("")) << row;
  ExpectHelp(f, DrawOpeningHelp2);
}

TEST(OpeningScreensTest, MoreThanTwentyOneLinesStopAtRowTwentyTwo) {
  std::string lesson;
  for (int line = 1; line <= 30; ++line) lesson += "row " + std::to_string(line) + "\n";
  OpeningFixture f(lesson, 0, 0);
  EXPECT_FALSE(f.Show());
  EXPECT_EQ(f.Text(22), Row("row 21 "));
  ExpectHelp(f, DrawOpeningHelp1);
}

}  // namespace
}  // namespace vx
