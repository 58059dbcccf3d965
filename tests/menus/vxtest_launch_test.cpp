/*
 * Checks how RunTestProgram finds VXTEST.EXE, VXTEST.TXT and VXTEST.NDX, starts the program with
 * one selector and turns its result into a MenuNext. Each test gets its own folder tree, with the
 * current directory and PATH switched to it and restored afterwards. Tests of the search use
 * HeadlessTutor and look at the calls it recorded; the test of exit statuses uses ProcessTutor,
 * which really forks and runs a shell script.
 */
#include "menus/vxtest_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessTutor;
using testing::RowText;

// The headless platform with RunChild starting a real process, as the
// terminal backend does (without the terminal hand-over).
class ProcessPlatform : public HeadlessPlatform {
 public:
  // Gives the child's exit status, or -1 when it could not be started, was killed by a signal or
  // could not be waited for. Status 127 stands for a failed execv, so a program that itself ends
  // with 127 counts as not started too.
  int RunChild(const std::string& program, const std::vector<std::string>& args) override {
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which outlive the call; execv takes non-const
    // pointers and needs the closing null.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // test process.
    if (pid == 0) {
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    return WEXITSTATUS(status);
  }
};

// The order of the members matters: con is built from platform and tutor from con, so each must
// come after the one it uses.
struct ProcessTutor {
  ProcessPlatform platform;
  Console con{platform};
  Tutor tutor{con};
};

// An empty current directory and a PATH of one directory that holds the
// test program's files.
class TestLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's folders.
    root_ = fs::path(::testing::TempDir()) /
            ("vxlaunch_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "cwd");
    fs::create_directories(root_ / "bin");
    old_cwd_ = fs::current_path();
    fs::current_path(root_ / "cwd");
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    ::setenv("PATH", (root_ / "bin").c_str(), 1);
  }
  void TearDown() override {
    // Leaves the folder before it is deleted, so the process is not left in a directory that no
    // longer exists.
    fs::current_path(old_cwd_);
    ::setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(root_);
  }

  fs::path Bin(const char* name) { return root_ / "bin" / name; }

  void Touch(const fs::path& p) { std::ofstream(p) << "x\n"; }

  // A test program that records its arguments and ends with `status`.
  void WriteProgram(int status, bool executable = true) {
    const fs::path p = Bin("VXTEST.EXE");
    std::ofstream(p) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (root_ / "args").string()
                     << "'\nexit " << status << "\n";
    ::chmod(p.c_str(), executable ? 0755 : 0644);
  }
  void WriteAll(int status) {
    WriteProgram(status);
    Touch(Bin("VXTEST.TXT"));
    Touch(Bin("VXTEST.NDX"));
  }
  std::string RecordedArgs() {
    // A missing file reads as an empty string, so a program that never ran cannot match an
    // expected selector.
    std::ifstream in(root_ / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
  fs::path old_cwd_;
  std::string old_path_;
};

TEST_F(TestLaunchTest, PassesTheFourArgumentListsToTheProgramFoundOnThePath) {
  WriteAll(0);
  const char* selectors[] = {"QXT", "HARDWARE", "DOS", "SOFTWARE"};
  for (int i = 0; i < 4; ++i) {
    HeadlessTutor h;
    h.platform.set_child_runner([](const HeadlessPlatform::ChildCall&) { return 0; });
    EXPECT_EQ(RunTestProgram(h.tutor.con, h.tutor.colors, h.tutor.record, i), MenuNext::kStay);
    ASSERT_EQ(h.platform.child_calls().size(), 1u);
    EXPECT_EQ(h.platform.child_calls()[0].program, Bin("VXTEST.EXE").string());
    EXPECT_EQ(h.platform.child_calls()[0].args, (std::vector<std::string>{"VXTEST.EXE", selectors[i]}));
  }
}

TEST_F(TestLaunchTest, ProgramInTheCurrentDirectoryIsStartedFromThere) {
  WriteAll(0);
  Touch("VXTEST.EXE");
  HeadlessTutor h;
  h.platform.set_child_runner([](const HeadlessPlatform::ChildCall&) { return 0; });
  RunTestProgram(h.tutor.con, h.tutor.colors, h.tutor.record, 2);
  ASSERT_EQ(h.platform.child_calls().size(), 1u);
  EXPECT_EQ(h.platform.child_calls()[0].program, "./VXTEST.EXE");
}

TEST_F(TestLaunchTest, TheFirstMissingFileIsNamedAndNothingIsStarted) {
  struct Case {
    bool exe, txt, ndx;
    const char* notice;
  };
  // The files are looked for in the order EXE, TXT, NDX: with all three absent the EXE is named,
  // with TXT and NDX absent the TXT.
  const Case cases[] = {
      {false, true, true, "     VXTEST.EXE missing.      "},
      {false, false, false, "     VXTEST.EXE missing.      "},
      {true, false, false, "     VXTEST.TXT missing.      "},
      {true, false, true, "     VXTEST.TXT missing.      "},
      {true, true, false, "     VXTEST.NDX missing.      "},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "bin");
    fs::create_directories(root_ / "bin");
    if (c.exe) WriteProgram(0);
    if (c.txt) Touch(Bin("VXTEST.TXT"));
    if (c.ndx) Touch(Bin("VXTEST.NDX"));
    HeadlessTutor h;
    EXPECT_EQ(RunTestProgram(h.tutor.con, h.tutor.colors, h.tutor.record, 1), MenuNext::kStay);
    EXPECT_TRUE(h.platform.child_calls().empty());
    // Columns 25 up to but not including 55 are 30 cells, the length of the padded notices.
    EXPECT_EQ(RowText(h.con.screen(), 14, 25, 55), c.notice);
  }
}

TEST_F(TestLaunchTest, ResultsOfARealChild) {
  struct Case {
    int status;
    bool executable;
    MenuNext expected;
    bool no_memory_notice;
  };
  // Status 0 stays silently, 1 ends, 3 stays with the notice. For the file without execute
  // permission execv fails, the child ends with 127 and RunChild gives -1, which leads to the same
  // notice.
  const Case cases[] = {
      {0, true, MenuNext::kStay, false},
      {1, true, MenuNext::kEnd, false},
      {3, true, MenuNext::kStay, true},
      {0, false, MenuNext::kStay, true},  // not executable: it cannot be started
  };
  for (const Case& c : cases) {
    WriteAll(0);
    WriteProgram(c.status, c.executable);
    // Otherwise the arguments recorded by the previous case could satisfy the check below.
    fs::remove(root_ / "args");
    ProcessTutor p;
    // Shown beforehand, so that a hidden cursor afterwards must come from the call.
    p.con.SetCursorVisible(1);
    EXPECT_EQ(RunTestProgram(p.tutor.con, p.tutor.colors, p.tutor.record, 3), c.expected) << c.status;
    if (c.executable) {
      EXPECT_EQ(RecordedArgs(), "SOFTWARE\n") << c.status;
    }
    const std::string row14 = RowText(p.con.screen(), 14, 25, 55);
    const std::string row15 = RowText(p.con.screen(), 15, 25, 55);
    if (c.no_memory_notice) {
      EXPECT_EQ(row14, " Not enough memory available. ") << c.status;
      EXPECT_EQ(row15, "  Run VX TEST independently.  ") << c.status;
      EXPECT_TRUE(p.con.cursor().visible) << "the cursor is not hidden again";
    } else {
      EXPECT_EQ(row14, std::string(30, ' ')) << c.status;
    }
    if (c.status == 0 && c.executable) {
      EXPECT_FALSE(p.con.cursor().visible);
    }
  }
}

TEST_F(TestLaunchTest, UnknownListIndexStartsNothing) {
  WriteAll(0);
  for (int i : {-1, 4}) {
    HeadlessTutor h;
    h.platform.set_child_runner([](const HeadlessPlatform::ChildCall&) { return 0; });
    EXPECT_EQ(RunTestProgram(h.tutor.con, h.tutor.colors, h.tutor.record, i), MenuNext::kStay);
    EXPECT_TRUE(h.platform.child_calls().empty());
  }
}

}  // namespace
}  // namespace vx
