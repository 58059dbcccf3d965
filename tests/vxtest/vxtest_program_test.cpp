#include "vxtest/vxtest_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "tests/support/record_lines.h"
#include "tests/support/script_end.h"
#include "tests/support/screen_text.h"
#include "vxtest/bank.h"
#include "vxtest/result_screen.h"
#include "vxtest/bank_files.h"
#include "vxtest/vxtest_run.h"

namespace vx::vxtest {
namespace {

namespace fs = std::filesystem;
using vx::testing::RowAttrs;
using vx::testing::RowText;
using vx::testing::SchemeLegend;

// Four DOS questions, two of each kind, and one HARDWARE question; no
// SOFTWARE bank.
const char kBankSource[] =
    "@bank DOS\n"
    "@question\n"
    "Which command lists the files of a directory?\n"
    "@wrong TYPE\n"
    "@right DIR\n"
    "@wrong COPY\n"
    "@question\n"
    "Type the command that clears the screen.\n"
    "@answer CLS\n"
    "@question\n"
    "Which command copies files?\n"
    "@wrong DIR\n"
    "@wrong DEL\n"
    "@right COPY\n"
    "@question\n"
    "Type the command that shows the files of drive A:\n"
    "five names to a line.\n"
    "@answer DIR A: /W\n"
    "@answer DIR A:/W\n"
    "@bank HARDWARE\n"
    "@question\n"
    "The keyboard is a device for\n"
    "@right input\n"
    "@wrong output\n";

// A current directory holding VX TEST's files, and a PATH that leads nowhere
// else.
class VxTestProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("vxtestprog_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "course" / "tests");
    fs::create_directories(root_ / "empty");
    std::ofstream(root_ / "course" / "tests" / "bank.txt") << kBankSource;
    std::vector<testbank::Diagnostic> errors;
    ASSERT_TRUE(testbank::CompileBanks(root_ / "course", &txt_, &ndx_, &errors));
    old_cwd_ = fs::current_path();
    fs::current_path(root_);
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    ::setenv("PATH", (root_ / "empty").c_str(), 1);
    Write("VXTEST.TXT", txt_);
    Write("VXTEST.NDX", ndx_);
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    ::setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }

  // Runs VX TEST with the scripted keys; -1 when the script ran out first.
  int Run(std::vector<std::string> args) {
    int status = -1;
    testing::ScriptRanOut([&] { status = RunVxTest(con_, args); });
    return status;
  }
  std::string Row(int row) { return RowText(con_.screen(), row); }
  std::string Row(int row, int from, int to) { return RowText(con_.screen(), row, from, to); }

  fs::path root_;
  fs::path old_cwd_;
  std::string old_path_;
  std::string txt_, ndx_;
  HeadlessPlatform platform_;
  Console con_{platform_};
};

// `text` padded with blanks to the 80 cells of a row.
std::string Padded(const std::string& text) {
  int cells = 0;
  for (unsigned char c : text) cells += (c & 0xC0) != 0x80;
  return text + std::string(80 - cells, ' ');
}

TEST_F(VxTestProgramTest, WholeTestScoresAndReviewsTheMissedQuestions) {
  platform_.PushKey('b');                        // 1: DIR, right
  platform_.PushText("cls");                     // 2: typed in small letters, right
  platform_.PushKeys({key::kEnter});
  platform_.PushKeys({key::kDown, key::kEnter});  // 3: DEL, wrong
  platform_.PushText("dir a: /p");               // 4: wrong
  platform_.PushKey(key::kEnter);
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1);
  EXPECT_EQ(Row(3), Padded("  DOS TEST: RESULT"));
  EXPECT_EQ(Row(5), Padded("  You answered 2 of 4 questions right (50%)."));
  EXPECT_EQ(Row(6), Padded("  The questions missed:"));
  EXPECT_EQ(Row(8), Padded("  3. Which command copies files?"));
  EXPECT_EQ(Row(9), Padded("      Right answer: C. COPY"));
  EXPECT_EQ(Row(10), Padded(""));
  EXPECT_EQ(Row(11), Padded("  4. Type the command that shows the files of drive A:"));
  EXPECT_EQ(Row(12), Padded("      five names to a line."));
  EXPECT_EQ(Row(13), Padded("      Right answer: DIR A: /W"));
  EXPECT_EQ(Row(14), Padded(""));

  platform_.PushKey(key::kEsc);
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1) << "the same test again from the start";
}

// A test taken to its end goes to the learner's record; one left early does not.
TEST_F(VxTestProgramTest, RecordsEachTestTakenWithItsScoreAndTheQuestionsMissed) {
  const std::string path = (root_ / kLearnerRecordName).string();
  LearnerRecord record;
  record.SetPath(path);
  platform_.PushKey('b');                         // 1: right
  platform_.PushText("cls");                      // 2: right
  platform_.PushKeys({key::kEnter, 'a'});         // 3: wrong
  platform_.PushText("dir a: /p");                // 4: wrong
  platform_.PushKeys({key::kEnter, key::kEnter});  // the result, then another test
  // The selection screen: down to DOS, question 1 answered, then left.
  platform_.PushKeys({key::kDown, key::kEnter, 'a', key::kEsc, 'y', key::kEsc});
  EXPECT_EQ(RunVxTest(con_, {"VXTEST.EXE", "DOS"}, &record), kExitBackToTutor);
  EXPECT_EQ(platform_.keys_left(), 0u);
  EXPECT_EQ(vx::testing::RecordLines(path), (vx::testing::Lines{"test name=DOS right=2 total=4 missed=3,4;"}));
}

TEST_F(VxTestProgramTest, TitleBarKeepsARunningCount) {
  platform_.PushKey('B');
  platform_.PushText("CLS");
  platform_.PushKey(key::kEnter);
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1);
  EXPECT_EQ(Row(0), "           VX TEST                                   Question 3 of 4   Right 2  ");
  EXPECT_EQ(Row(3, 0, 12), "  DOS TEST  ");
  EXPECT_EQ(Row(13, 0, 20), "    A. DIR          ");
  EXPECT_EQ(RowAttrs(con_.screen(), 13, SchemeLegend(ColorScheme{}), 2, 8), "tccccc");
  EXPECT_EQ(RowAttrs(con_.screen(), 15, SchemeLegend(ColorScheme{}), 3, 8), "ttttt");
}

TEST_F(VxTestProgramTest, TypedFieldEditsAndAnEmptyAnswerIsNotTaken) {
  platform_.PushKey('a');  // 1: wrong
  platform_.PushKeys({key::kEnter, ' ', key::kEnter});
  platform_.PushText("CLX");
  platform_.PushKeys({key::kBackspace, 'S'});
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1);
  EXPECT_EQ(Row(15, 0, 22), "  Your answer :  CLS  ");
  EXPECT_EQ(platform_.beeps(), 2);
  EXPECT_TRUE(con_.cursor().visible);
  EXPECT_EQ(con_.cursor().row, 15);
  EXPECT_EQ(con_.cursor().column, 20);
  platform_.PushKey(key::kEnter);
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1);
}

TEST(ResultScreenTest, ThePercentageIsRoundedToTheNearestWholeNumber) {
  struct Case {
    int right, total;
    const char* shown;
  };
  const Case cases[] = {
      {22, 24, "22 of 24 questions right (92%)."}, {23, 24, "23 of 24 questions right (96%)."},
      {1, 3, "1 of 3 questions right (33%)."},     {2, 3, "2 of 3 questions right (67%)."},
      {1, 8, "1 of 8 questions right (13%)."},     {49, 50, "49 of 50 questions right (98%)."},
      {0, 24, "0 of 24 questions right (0%)."},    {24, 24, "24 of 24 questions right (100%)."},
  };
  for (const Case& c : cases) {
    testbank::Bank bank;
    bank.questions.resize(c.total);
    TestOutcome outcome;
    outcome.right = c.right;
    HeadlessPlatform platform;
    Console con(platform);
    platform.PushKey(key::kEsc);
    ShowResult(con, ColorScheme{}, 1, bank, outcome);
    const std::string row = "  You answered " + std::string(c.shown);
    EXPECT_EQ(RowText(con.screen(), 5, 0, static_cast<int>(row.size()) + 1), row + " ") << c.right << " of " << c.total;
  }
}

TEST(ResultScreenTest, ReviewPagesNeverSplitAQuestion) {
  testbank::Bank bank;
  TestOutcome outcome;
  for (int i = 1; i <= 6; ++i) {
    testbank::Question q;
    q.text = {"Question " + std::to_string(i), "second line", "third line"};
    q.answers = {"ANSWER " + std::to_string(i)};
    bank.questions.push_back(q);
    outcome.missed.push_back(i - 1);
  }
  HeadlessPlatform platform;
  Console con(platform);
  platform.PushKeys({key::kPgDn, key::kPgDn});
  EXPECT_THROW(ShowResult(con, ColorScheme{}, 1, bank, outcome), ScriptEnded);
  // Three questions of four rows and two blank rows fill the 14 rows of a page.
  EXPECT_EQ(RowText(con.screen(), 8, 0, 20), "  4. Question 4     ");
  EXPECT_EQ(RowText(con.screen(), 11, 0, 26), "      Right answer: ANSWER");
  EXPECT_EQ(RowText(con.screen(), 21, 0, 28), "      Right answer: ANSWER 6");
  EXPECT_EQ(RowText(con.screen(), 22, 66, 80), " Page 2 of 2  ");
  EXPECT_EQ(RowText(con.screen(), 5, 0, 50), "  You answered 0 of 6 questions right (0%).       ");

  platform.PushKeys({key::kPgUp, key::kPgUp});
  EXPECT_THROW(ShowResult(con, ColorScheme{}, 1, bank, outcome), ScriptEnded);
  EXPECT_EQ(RowText(con.screen(), 8, 0, 20), "  1. Question 1     ");
  EXPECT_EQ(RowText(con.screen(), 12, 0, 20), "                    ");
  EXPECT_EQ(RowText(con.screen(), 13, 0, 20), "  2. Question 2     ");
  EXPECT_EQ(RowText(con.screen(), 22, 66, 80), " Page 1 of 2  ");
}

TEST(TypedAnswerTest, ComparedInCapitalsWithBlanksInsideCounting) {
  testbank::Question q;
  q.answers = {"DIR A: /W", "DIR A:/W"};
  const std::pair<const char*, bool> cases[] = {
      {"dir a: /w", true}, {"DIR A:/W", true}, {"  Dir A:/w  ", true},
      {"DIR A: / W", false}, {"DIR A:", false}, {"", false},
  };
  for (const auto& [typed, right] : cases) EXPECT_EQ(TypedAnswerIsRight(typed, q), right) << typed;
}

TEST_F(VxTestProgramTest, SelectionScreenListsTheTestsAndTheWaysOut) {
  EXPECT_EQ(Run({"VXTEST.EXE", "QXT"}), -1);
  EXPECT_EQ(Row(4, 22, 58), "Choose a test:                      ");
  EXPECT_EQ(Row(8, 22, 58), " Hardware test           1 question ");
  EXPECT_EQ(Row(10, 22, 58), " DOS test               4 questions ");
  EXPECT_EQ(Row(12, 22, 58), " Software test         no questions ");
  EXPECT_EQ(Row(15, 22, 58), " Return to VX TUTOR                 ");
  EXPECT_EQ(Row(17, 22, 58), " Quit VX TUTOR                      ");
  const auto legend = SchemeLegend(ColorScheme{});
  EXPECT_EQ(RowAttrs(con_.screen(), 8, legend, 22, 58), std::string(36, 'c'));
  EXPECT_EQ(RowAttrs(con_.screen(), 10, legend, 22, 58), std::string(36, 't'));
  EXPECT_EQ(Row(24), Padded(" ◄─┘ - Select  Esc - Return to VX TUTOR  ↑↓ - Move Selection"));
  EXPECT_EQ(RowAttrs(con_.screen(), 24, legend, 0, 44), "sccc" "sssssssssss" "ccc" "sssssssssssssssssssssss" "cc" "s");
}

struct ExitCase {
  std::vector<std::string> args;
  std::vector<int> keys;
  int status;
};

TEST_F(VxTestProgramTest, ExitStatusForEachWayOut) {
  using namespace key;
  const ExitCase cases[] = {
      // The selection screen: with no selector, "QXT" or an unknown one.
      {{"VXTEST.EXE"}, {kDown, kDown, kDown, kEnter}, 0},
      {{"VXTEST.EXE", "QXT"}, {kUp, kEnter}, 1},
      {{"VXTEST.EXE", "XYZ"}, {kEsc}, 0},
      {{"VXTEST.EXE", "QXT"}, {kDown, kDown, kDown, kDown, kEnter}, 1},
      // Leaving a test started by its selector goes back to the tutor...
      {{"VXTEST.EXE", "HARDWARE"}, {kEsc, 'y'}, 0},
      {{"VXTEST.EXE", "hardware"}, {kF10, kEnter}, 0},
      // ...and one started from the selection screen goes back there.
      {{"VXTEST.EXE"}, {kEnter, kF10, 'Y', kUp, kUp, kEnter}, 0},
      // "No" keeps the test going; a finished test offers another one.
      {{"VXTEST.EXE", "HARDWARE"}, {kEsc, 'n', kEsc, kRight, kEnter, 'a', kEnter, kUp, kEnter}, 1},
      {{"VXTEST.EXE", "HARDWARE"}, {'b', kEsc}, 0},
      // A test without questions says so and goes back where it came from.
      {{"VXTEST.EXE", "SOFTWARE"}, {'x'}, 0},
      {{"VXTEST.EXE"}, {kDown, kDown, kEnter, 'x', kUp, kEnter}, 1},
  };
  for (const ExitCase& c : cases) {
    HeadlessPlatform platform;
    Console con(platform);
    for (int k : c.keys) platform.PushKey(k);
    int status = -1;
    testing::ScriptRanOut([&] { status = RunVxTest(con, c.args); });
    EXPECT_EQ(status, c.status) << c.args.back() << " after " << c.keys.size() << " keys";
    EXPECT_EQ(platform.keys_left(), 0u) << c.args.back() << " after " << c.keys.size() << " keys";
  }
}

TEST_F(VxTestProgramTest, LeaveQuestionGivesBackTheCellsItCovered) {
  platform_.PushKey(key::kDown);
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1);
  const std::string before = vx::testing::ScreenText(con_.screen());
  platform_.PushKey(key::kEsc);
  EXPECT_EQ(Run({"VXTEST.EXE", "DOS"}), -1);
  EXPECT_EQ(Row(12, 25, 55), "│  Leave this test?  Yes  No │");
  EXPECT_EQ(RowAttrs(con_.screen(), 12, SchemeLegend(ColorScheme{}), 25, 55),
            "tttttttttttttttttttttcccttsttt");
}

TEST_F(VxTestProgramTest, MissingOrDamagedFilesAreExplainedAndEndWithZero) {
  struct Case {
    const char* name;
    std::string bytes;  // "" removes the file
    const char* message;
  };
  const Case cases[] = {
      {"VXTEST.TXT", "", "VXTEST.TXT is missing."},
      {"VXTEST.NDX", "", "VXTEST.NDX is missing."},
      {"VXTEST.NDX", "VXTEST\n0 9\n0 0\n0 0\n", "VXTEST.TXT and VXTEST.NDX are damaged."},
      {"VXTEST.TXT", "#C 1 2 1\nQ\n", "VXTEST.TXT and VXTEST.NDX are damaged."},
      {"VXTEST.NDX", std::string(2 << 20, '0'), "VXTEST.NDX is damaged."},
  };
  for (const Case& c : cases) {
    Write("VXTEST.TXT", txt_);
    Write("VXTEST.NDX", ndx_);
    if (c.bytes.empty()) fs::remove(root_ / c.name);
    else Write(c.name, c.bytes);
    HeadlessPlatform platform;
    Console con(platform);
    platform.PushKey('x');
    EXPECT_EQ(RunVxTest(con, {"VXTEST.EXE", "DOS"}), 0) << c.message;
    bool found = false;
    for (int row = 2; row < 23; ++row) {
      found = found || RowText(con.screen(), row).find(c.message) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.message << "\n" << vx::testing::ScreenText(con.screen());
  }
}

TEST_F(VxTestProgramTest, DrawsInTheTutorsColoursFromItsColourFile) {
  Write("VXTUTOR.COL", std::string("\x1E\x4F\x2F\x30\x00", 5));
  EXPECT_EQ(Run({"VXTEST.EXE"}), -1);
  EXPECT_EQ(con_.screen().Attr(0, 0), 0x2F);   // title bar: selection
  EXPECT_EQ(con_.screen().Attr(8, 22), 0x4F);  // bar: cursor
  EXPECT_EQ(con_.screen().Attr(10, 22), 0x1E); // items: text
  EXPECT_EQ(con_.border(), 0x1E / 16 + 16);
  const ColorScheme loaded = LoadTestColors();
  EXPECT_EQ(loaded.glossary, 0x30);

  Write("VXTUTOR.COL", std::string("\x07\x78", 2));  // cut short: defaults
  EXPECT_EQ(LoadTestColors().cursor, 120);
  Write("VXTUTOR.COL", std::string("\xC8\x78\x0F\x0E\x00", 5));  // a damaged text colour, as read
  EXPECT_EQ(LoadTestColors().text, -56);
}

}  // namespace
}  // namespace vx::vxtest
