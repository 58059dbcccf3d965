#include "menus/color_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/key_codes.h"
#include "menus/color_steps.h"
#include "shell/main_sequence.h"
#include "files/safe_file.h"
#include "tests/shell/io_faults.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using testing::HeadlessTutor;
using testing::RowAttrs;
using testing::RowText;
using testing::SchemeLegend;

struct StepCase {
  int current;
  int key;
  int taken[3];
  int expected;
};

TEST(StepColorTest, StepsWrapsAndPassesOverTakenValues) {
  const StepCase cases[] = {
      // Default colours: text 7, selection 15, cursor 120, glossary 14.
      {7, key::kUp, {15, 120, 14}, 8},
      {7, key::kDown, {15, 120, 14}, 6},
      {7, key::kPgUp, {15, 120, 14}, 23},
      {7, key::kPgDn, {15, 120, 14}, 119},
      {14, key::kUp, {7, 15, 120}, 16},
      {15, key::kDown, {7, 120, 14}, 13},
      {15, key::kPgDn, {7, 120, 14}, 127},
      {120, key::kPgUp, {7, 15, 14}, 8},
      // The wraps of the first step.
      {16, key::kPgDn, {2, 3, 4}, 112},
      {112, key::kPgUp, {2, 3, 4}, 16},
      {127, key::kUp, {2, 3, 4}, 1},
      {1, key::kDown, {2, 3, 4}, 127},
      // Passing over taken values wraps by 127, not 128.
      {111, key::kPgUp, {127, 3, 4}, 16},
      {20, key::kPgDn, {4, 3, 2}, 115},
      {126, key::kUp, {127, 1, 2}, 3},
      // Values read from a damaged file are stepped into 1..127.
      {0, key::kUp, {2, 3, 4}, 1},
      {-1, key::kUp, {2, 3, 4}, 1},
      {0, key::kDown, {2, 3, 4}, 127},
      {-6, key::kDown, {2, 3, 4}, 121},
      {0, key::kPgDn, {2, 3, 4}, 112},
      {-100, key::kPgUp, {2, 3, 4}, 44},
      {-16, key::kPgUp, {2, 3, 4}, 16},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(StepColor(c.current, c.key, c.taken), c.expected)
        << "from " << c.current << " key " << c.key;
  }
}

TEST(StepColorTest, EveryStartAndKeyEndsInRangeAndFree) {
  const int taken_sets[][3] = {{7, 15, 120}, {16, 32, 48}, {112, 96, 80}, {1, 127, 64}, {-3, 0, 200}};
  for (const auto& taken : taken_sets) {
    for (int current = -128; current <= 127; ++current) {
      for (int k : {key::kUp, key::kDown, key::kPgUp, key::kPgDn}) {
        const int next = StepColor(current, k, taken);
        ASSERT_GE(next, 1) << current << " key " << k;
        ASSERT_LE(next, 127) << current << " key " << k;
        ASSERT_NE(next, taken[0]);
        ASSERT_NE(next, taken[1]);
        ASSERT_NE(next, taken[2]);
      }
    }
  }
}

// A screen showing all four colours, as the tutor's frame and menus would.
void PaintAllColors(HeadlessTutor& h) {
  const ColorScheme& c = h.tutor.colors;
  h.con.ClearWindow(0, 0, 24, 80, c.text);
  h.con.PutText(Offset(0, 0), "title bar in the selection colour", c.selection);
  h.con.PutText(Offset(5, 10), "a highlighted item", c.cursor);
  h.con.PutText(Offset(24, 70), "glossary", c.glossary);
  h.con.PutText(Offset(22, 0), "blinking", (c.selection | 128));
  h.con.SetBorder(c.text);
}

void RunSetup(HeadlessTutor& h, int role) {  // role: the Configure Colors item
  testing::ScriptRanOut([&] { ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, static_cast<ColorRole>(role)); });
}

TEST(ColorSetupTest, DrawsTheInstructionScreenWithTheGlossaryExample) {
  HeadlessTutor h;
  PaintAllColors(h);
  RunSetup(h, 4);
  const auto legend = SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(h.con.screen(), 3, 31, 48), " Glossary Color  ");
  EXPECT_EQ(RowAttrs(h.con.screen(), 3, legend, 31, 48), "sssssssssssssssss");
  const char* const box[] = {
      "┌─────────────────────────────────────────────────┐",
      "│  ↑ ↓ to select character foreground color       │",
      "│                                                 │",
      "│  PgUp PgDn to select character background color │",
      "│                                                 │",
      "│  ◄─┘ to accept selected color                   │",
      "│                                                 │",
      "│  Esc to cancel selected color                   │",
      "└─────────────────────────────────────────────────┘",
  };
  for (int i = 0; i < 9; ++i) EXPECT_EQ(RowText(h.con.screen(), 8 + i, 15, 66), box[i]) << 8 + i;
  // Columns 15 to 65; the key names in the cursor colour.
  const std::string three_keys = "tttccc" + std::string(45, 't');
  EXPECT_EQ(RowAttrs(h.con.screen(), 9, legend, 15, 66), three_keys);
  EXPECT_EQ(RowAttrs(h.con.screen(), 11, legend, 15, 66), "tttcccctcccc" + std::string(39, 't'));
  EXPECT_EQ(RowAttrs(h.con.screen(), 13, legend, 15, 66), three_keys);
  EXPECT_EQ(RowAttrs(h.con.screen(), 15, legend, 15, 66), three_keys);
  EXPECT_EQ(RowAttrs(h.con.screen(), 10, legend, 15, 66), std::string(51, 't'));
  EXPECT_EQ(RowText(h.con.screen(), 18, 25, 54), "┌───────────────────────────┐");
  EXPECT_EQ(RowText(h.con.screen(), 19, 25, 54), "│  Example Glossary Screen  │");
  EXPECT_EQ(RowText(h.con.screen(), 20, 25, 54), "└───────────────────────────┘");
  EXPECT_EQ(RowAttrs(h.con.screen(), 19, legend, 25, 54), std::string(29, 'g'));
}

TEST(ColorSetupTest, RoleTitles) {
  const char* const titles[] = {"   Text Color    ", "Selection Color  ", "  Cursor Color   "};
  for (int role = 1; role <= 3; ++role) {
    HeadlessTutor h;
    RunSetup(h, role);
    EXPECT_EQ(RowText(h.con.screen(), 3, 31, 48), titles[role - 1]) << role;
    // Only the glossary role shows the example box.
    EXPECT_EQ(RowText(h.con.screen(), 19, 25, 54), std::string(29, ' ')) << role;
  }
}

TEST(ColorSetupTest, StepRecolorsEveryCellOfTheRoleAndTheBorderFollowsText) {
  HeadlessTutor h;
  PaintAllColors(h);
  h.platform.PushKey(key::kUp);
  RunSetup(h, 1);
  const TextScreen& s = h.con.screen();
  EXPECT_EQ(s.Attr(24, 79), 8);
  EXPECT_EQ(s.Attr(9, 16), 8);    // the instruction box
  EXPECT_EQ(s.Attr(0, 0), 15);    // selection untouched
  EXPECT_EQ(s.Attr(9, 18), 120);  // key names untouched
  EXPECT_EQ(h.con.border(), 8 / 16 + 16);
  EXPECT_EQ(h.tutor.colors.text, 7) << "the colour in force changes only on Enter";
}

TEST(ColorSetupTest, EscAfterStepsPutsEveryCellAndTheBorderBack) {
  HeadlessTutor h;
  h.tutor.colors.text = 0x17;  // border 0x17 / 16 + 16 = 17 shows a change
  PaintAllColors(h);
  for (int role = 1; role <= 4; ++role) {
    h.platform.PushKey(key::kEsc);
    ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, static_cast<ColorRole>(role));  // the role's instruction screen, no step
    uint8_t before[kScreenBytes];
    std::memcpy(before, h.con.screen().bytes(), kScreenBytes);
    const int border_before = h.con.border();

    h.platform.PushKeys({key::kUp, key::kPgUp, key::kPgUp, key::kDown, key::kPgDn, key::kUp,
                         key::kF1, key::kF10, 'x', key::kEsc});
    ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, static_cast<ColorRole>(role));
    EXPECT_EQ(std::memcmp(h.con.screen().bytes(), before, kScreenBytes), 0) << "role " << role;
    EXPECT_EQ(h.con.border(), border_before) << "role " << role;
  }
  EXPECT_EQ(h.con.border(), 17);
  EXPECT_EQ(h.tutor.colors.text, 0x17);
  EXPECT_EQ(h.tutor.colors.selection, 15);
  EXPECT_EQ(h.tutor.colors.cursor, 120);
  EXPECT_EQ(h.tutor.colors.glossary, 14);
}

namespace fs = std::filesystem;

class ColorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("vxcol_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "VXTUTOR.COL").string();
    WriteFile(std::string("\x07\x78\x0F\x0E\x00", 5));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void WriteFile(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  std::string ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(ColorFileTest, EnterOnANewCursorColourChangesOnlyByteOne) {
  HeadlessTutor h;
  ASSERT_TRUE(h.tutor.files.color_file.Open(path_, "r+"));
  h.platform.PushKeys({key::kPgUp, key::kEnter});
  ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, ColorRole::kCursor);
  EXPECT_EQ(h.tutor.colors.cursor, 8);
  h.tutor.files.color_file.Close();
  EXPECT_EQ(ReadFile(), std::string("\x07\x08\x0F\x0E\x00", 5));
}

TEST_F(ColorFileTest, RecordOrderIsTextCursorSelectionGlossary) {
  HeadlessTutor h;
  ASSERT_TRUE(h.tutor.files.color_file.Open(path_, "r+"));
  h.tutor.colors = ColorScheme{0x1E, 0x2F, 0x4E, 0x30};
  h.platform.PushKey(key::kEnter);
  ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, ColorRole::kSelection);  // Enter without a step writes the unchanged colours
  h.tutor.files.color_file.Close();
  EXPECT_EQ(ReadFile(), std::string("\x1E\x4E\x2F\x30\x00", 5));
}

TEST_F(ColorFileTest, DisabledFileIsNotWrittenButTheColourIsInForce) {
  HeadlessTutor h;
  ASSERT_TRUE(h.tutor.files.color_file.Open(path_, "r+"));
  h.tutor.files.color_file_disabled = 1;
  h.platform.PushKeys({key::kUp, key::kEnter});
  ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, ColorRole::kText);
  EXPECT_EQ(h.tutor.colors.text, 8);
  h.tutor.files.color_file.Close();
  EXPECT_EQ(ReadFile(), std::string("\x07\x78\x0F\x0E\x00", 5));
}

// Whatever single fault hits the save, the file holds the old record or the
// new one, and a save that did not land shows its notice.
TEST_F(ColorFileTest, NoFaultLeavesAHalfWrittenRecordAndFailuresAreShown) {
  const std::string old_record("\x07\x78\x0F\x0E\x00", 5);
  const std::string new_record("\x07\x08\x0F\x0E\x00", 5);
  int failures = 0;
  testing::ForEachIoFault([&](const IoFault& fault) {
    SCOPED_TRACE(testing::Describe(fault));
    SetIoFaultForTesting(std::nullopt);
    WriteFile(old_record);
    HeadlessTutor h;
    InstallCriticalErrorPrompt(h.tutor);
    ASSERT_TRUE(h.tutor.files.color_file.Open(path_, "r+"));
    SetIoFaultForTesting(fault);
    h.platform.PushKeys({key::kPgUp, key::kEnter, 'R'});  // a device error is retried once
    ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, ColorRole::kCursor);
    SetIoFaultForTesting(std::nullopt);
    EXPECT_EQ(h.tutor.colors.cursor, 8);  // in force whatever the disk did
    if (ReadFile() == new_record) {
      EXPECT_FALSE(h.tutor.files.color_file_disabled);
    } else {
      ++failures;
      EXPECT_EQ(ReadFile(), old_record);
      EXPECT_TRUE(h.tutor.files.color_file_disabled);
      EXPECT_EQ(RowText(h.con.screen(), 14, 24, 56), "│  Error writing VXTUTOR.COL   │");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);  // no temporary left
  });
  EXPECT_GT(failures, 0);
}

// The whole tutor, twice, in a folder with the fixture course: a colour kept
// in one run is in force, border included, from the start of the next.
TEST_F(ColorFileTest, KeptColourAndBorderComeBackAtTheNextStart) {
  const fs::path course = fs::path(VX_BINARY_DIR) / "fixtures" / "course";
  if (!fs::exists(course / "VXTUTOR.TXT")) GTEST_SKIP() << "the fixture course is not built";
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"}) fs::copy_file(course / name, dir_ / name);
  fs::remove(path_);  // the first run creates it
  const fs::path old_cwd = fs::current_path();
  fs::current_path(dir_);
  {
    HeadlessTutor h;
    h.platform.PushKeys({key::kEsc, key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter,
                         key::kEnter, key::kPgUp, key::kEnter, key::kF10, key::kEnter});
    EXPECT_THROW(RunTutor(h.tutor), HeadlessExit);
  }
  EXPECT_EQ(ReadFile(), std::string("\x17\x78\x0F\x0E\x00", 5));
  {
    HeadlessTutor h;
    h.platform.PushKey(key::kEsc);
    EXPECT_THROW(RunTutor(h.tutor), ScriptEnded);  // waiting in the main menu
    EXPECT_EQ(h.tutor.colors.text, 0x17);
    EXPECT_EQ(h.con.border(), 0x17 / 16 + 16);
    EXPECT_EQ(h.con.screen().Attr(12, 0), 0x17);
  }
  fs::current_path(old_cwd);
}

TEST(ColorSetupTest, DamagedColourIsRecoloredFromTheCellsItWasDrawnWith) {
  HeadlessTutor h;
  h.tutor.colors.glossary = -56;  // byte 200 read as a signed byte
  PaintAllColors(h);
  EXPECT_EQ(h.con.screen().Attr(24, 70), 200);
  h.platform.PushKeys({key::kUp, key::kEnter});
  ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, ColorRole::kGlossary);
  EXPECT_EQ(h.tutor.colors.glossary, 73);  // -55 folded into 1..127
  EXPECT_EQ(h.con.screen().Attr(24, 70), 73);
  EXPECT_EQ(h.con.screen().Attr(19, 30), 73);
}

TEST(MonochromeNoticeTest, ShowsTheNoticeForTwentyFiveTicksWithoutReadingKeys) {
  HeadlessTutor h;
  h.platform.PushKey('x');
  MonochromeNotice(h.con, h.tutor.colors);
  const auto legend = SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(h.con.screen(), 13, 26, 55), "┌───────────────────────────┐");
  EXPECT_EQ(RowText(h.con.screen(), 14, 26, 55), "│  Cannot configure colors  │");
  EXPECT_EQ(RowText(h.con.screen(), 15, 26, 55), "│   on monochrome display   │");
  EXPECT_EQ(RowText(h.con.screen(), 16, 26, 55), "└───────────────────────────┘");
  EXPECT_EQ(RowAttrs(h.con.screen(), 15, legend, 26, 55), std::string(29, 's'));
  EXPECT_EQ(h.platform.keys_left(), 1u);
  EXPECT_GE(TicksAt(h.platform.now_ms()), 25);
}

}  // namespace
}  // namespace vx
