#include "menus/menu_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "menus/menu_loop.h"
#include "shell/data_files.h"
#include "tests/shell/course_fixture.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/script_end.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using testing::RowText;
using testing::TempDir;

// The menu loop with VX TEST's three files at hand and a child that records
// how it was started and answers `child_result`.
struct DispatchFixture {
  TempDir dir;
  HeadlessPlatform platform;
  Console con{platform};
  Tutor tutor{con};
  int child_result = 0;

  DispatchFixture() {
    for (const char* name : {"VXTEST.EXE", "VXTEST.TXT", "VXTEST.NDX"}) TempDir::Write(name, "x");
    platform.set_child_runner([this](const HeadlessPlatform::ChildCall&) { return child_result; });
    // One page in every topic, so that PgDn on it leaves the topic.
    for (auto& row : tutor.files.tables.topic_page_counts)
      for (auto& count : row) count = 1;
  }
  // True when the loop returned by itself.
  bool Run(std::initializer_list<int> keys) {
    platform.PushKeys(keys);
    return !testing::ScriptRanOut([&] { MenuLoop(MenusOf(tutor)); });
  }
  std::vector<std::string> Selectors() const {
    std::vector<std::string> out;
    for (const auto& call : platform.child_calls()) out.push_back(call.args.at(1));
    return out;
  }
};

TEST(MenuActionsTest, TestItemsStartTheTestProgramWithTheirArgument) {
  struct Case { std::vector<int> keys; const char* selector; };
  const Case cases[] = {
      {{'T'}, "QXT"},
      {{'H', 'T'}, "HARDWARE"},
      {{'D', 'T'}, "DOS"},
      {{'S', 'T'}, "SOFTWARE"},
  };
  for (const Case& c : cases) {
    DispatchFixture f;
    for (int k : c.keys) f.platform.PushKey(k);
    EXPECT_FALSE(f.Run({}));
    EXPECT_EQ(f.Selectors(), std::vector<std::string>{c.selector});
    EXPECT_EQ(f.platform.child_calls().at(0).args.at(0), "VXTEST.EXE");
  }
}

TEST(MenuActionsTest, TestResultOneEndsTheTutorial) {
  DispatchFixture f;
  f.child_result = 1;
  EXPECT_TRUE(f.Run({'T'}));
  EXPECT_EQ(f.platform.keys_left(), 0u);
}

// The child draws over the whole terminal and leaves the cursor showing.
// Back from a normal end, the frame and the menu are whole again, bar on
// the test item; after a failed run the title rows stay as the child left them.
TEST(MenuActionsTest, AfterTheTestTheMenuComesBackWithItsBarOnTheTestItem) {
  struct Case { int result; bool title_bar_redrawn; };
  const Case cases[] = {{0, true}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    DispatchFixture f;
    f.platform.set_child_runner([&f, &c](const HeadlessPlatform::ChildCall&) {
      for (int row = 0; row < 25; ++row) f.con.PutText(Offset(row, 0), std::string(80, '#').c_str(), 0x4F);
      f.con.SetCursorVisible(1);
      return c.result;
    });
    EXPECT_FALSE(f.Run({'D', 'T'}));
    HeadlessPlatform other;
    Console reference(other);
    DrawTitleBar(reference, f.tutor.colors);
    DrawMenuHelp(reference, f.tutor.colors);
    const auto legend = testing::SchemeLegend(f.tutor.colors);
    for (int row : {0, 1, 23, 24}) {
      const bool frame_expected = row >= 23 || c.title_bar_redrawn;
      const std::string expected = frame_expected ? RowText(reference.screen(), row) : std::string(80, '#');
      EXPECT_EQ(RowText(f.con.screen(), row), expected) << "row " << row;
      if (frame_expected) {
        EXPECT_EQ(testing::RowAttrs(f.con.screen(), row, legend),
                  testing::RowAttrs(reference.screen(), row, legend)) << "row " << row;
      }
    }
    EXPECT_EQ(f.con.cursor().visible, !c.title_bar_redrawn);
    EXPECT_EQ(f.tutor.menus.current_menu, 2);
    EXPECT_EQ(RowText(f.con.screen(), 11), std::string(29, ' ') + "Tests (DOS)" + std::string(40, ' '));
    EXPECT_EQ(testing::RowAttrs(f.con.screen(), 11, legend),
              std::string(28, 't') + std::string(24, 'c') + std::string(28, 't'));
    EXPECT_EQ(RowText(f.con.screen(), 2), std::string(80, ' '));
  }
}

TEST(MenuActionsTest, ASequenceReadToItsEndIsFollowedByItsTest) {
  struct Case { std::vector<int> keys; std::vector<std::string> selectors; };
  const Case cases[] = {
      {{'H', 'A', key::kPgDn}, {"HARDWARE"}},
      {{'D', 'A', key::kPgDn}, {"DOS"}},
      {{'S', 'A', key::kPgDn}, {"SOFTWARE"}},
      {{'H', 'A', key::kEsc}, {}},             // left with Esc: no test
      {{'H', 'I', key::kPgDn}, {}},            // not the sequence
      {{'D', 'O', 'A', key::kPgDn}, {}},       // the sequence of a deeper menu
      {{'K', key::kPgDn}, {}},                 // the keyboard topic of the main menu
  };
  for (const Case& c : cases) {
    DispatchFixture f;
    for (int k : c.keys) f.platform.PushKey(k);
    EXPECT_FALSE(f.Run({}));
    EXPECT_EQ(f.Selectors(), c.selectors) << c.keys.size() << " keys";
  }
}

TEST(MenuActionsTest, ColourItemsRefuseOnAMonochromeDisplay) {
  for (int mono : {0, 1}) {
    DispatchFixture f;
    f.tutor.monochrome_display = mono;
    f.platform.PushKeys({'C', 'S'});
    EXPECT_FALSE(f.Run({}));
    if (mono == 1) {
      // The notice waited its 25 ticks and the loop went on to the next key.
      EXPECT_GE(TicksAt(f.platform.now_ms()), 25);
      EXPECT_EQ(f.tutor.menus.current_menu, 4);
      EXPECT_EQ(RowText(f.con.screen(), 3, 32, 48), "Configure Colors");
    } else {
      // The selection colour's setup is waiting for its keys.
      EXPECT_EQ(RowText(f.con.screen(), 3, 31, 47), "Selection Color ");
    }
  }
}

TEST(MenuActionsTest, AResumedSequenceReturnsToItsMenuWithoutATest) {
  DispatchFixture f;
  testing::CourseFixture course;
  course.WriteTo(f.dir.root());
  // The sequence of "Disk Operating System", page 1 of 1, saved earlier.
  TempDir::Write("VXTUTOR.DEF", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 2 1 1 " +
                                    std::to_string(course.screen1) + " ");
  LoadDataFiles(f.tutor);
  f.tutor.menus.selections[2] = 5;
  EXPECT_FALSE(f.Run({'R', 'Y', key::kPgDn}));
  EXPECT_TRUE(f.platform.child_calls().empty());
  EXPECT_EQ(f.tutor.menus.current_menu, 2);
  EXPECT_EQ(f.tutor.menus.selections[2], 1);
  EXPECT_EQ(RowText(f.con.screen(), 3, 29, 50), "Disk Operating System");
}

TEST(MenuActionsTest, ResumeWithNothingSavedStaysInTheMainMenu) {
  DispatchFixture f;
  EXPECT_FALSE(f.Run({'D', key::kEsc, 'R', 'Y'}));
  EXPECT_EQ(f.tutor.menus.current_menu, 0);
  EXPECT_EQ(f.tutor.menus.selections[0], 4);
  EXPECT_EQ(RowText(f.con.screen(), 12, 29, 42), "Quit VX TUTOR");  // the box is gone
}

}  // namespace
}  // namespace vx
