#include "shell/tutor_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/hermetic_home.h"
#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

struct StartRun {
  StartDecision decision;
  std::string out;
  std::string err;
};

StartRun Start(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  StartRun run{PrepareTutorStart(args, out, err), "", ""};
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The learner folder below the test's own folder, whatever HOME says. The
// test program has no installed course beside it.
class TutorStartTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.SetPath("/nonexistent"); }
  TempDir dir_;
  testing::HermeticHome home_{dir_.root()};
};

TEST_F(TutorStartTest, HelpAndVersionGoToStandardOutput) {
  const std::pair<const char*, const char*> cases[] = {
      {"--help", "usage: vxtutor [OPTION]...\n"},
      {"-h", "usage: vxtutor [OPTION]...\n"},
      {"--version", "vxtutor (VX TUTOR) 1.0.0\n"},
      {"-V", "vxtutor (VX TUTOR) 1.0.0\n"},
  };
  for (const auto& [option, begins] : cases) {
    SCOPED_TRACE(option);
    const StartRun run = Start({option});
    EXPECT_FALSE(run.decision.run);
    EXPECT_EQ(run.decision.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, std::string(begins).size()), begins);
  }
}

TEST_F(TutorStartTest, AWrongCommandLineShowsTheUsageOnStandardErrorWithStatus2) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"-C"}, {"lesson"}, {"--help", "extra"}}) {
    SCOPED_TRACE(args[0]);
    const StartRun run = Start(args);
    EXPECT_FALSE(run.decision.run);
    EXPECT_EQ(run.decision.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: vxtutor"), std::string::npos) << run.err;
  }
}

// An option that belongs to a progress command, given without it, must not
// start the full-screen tutor as if nothing had been said.
TEST_F(TutorStartTest, AProgressOptionWithoutItsCommandIsAUsageError) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--reset"}, "vxtutor: --reset goes with --progress\n"},
      {{"--yes"}, "vxtutor: --yes goes with --reset\n"},
      {{"--reset", "--yes"}, "vxtutor: --reset goes with --progress\n"},
      {{"--html", "class.html"}, "vxtutor: --html goes with --report\n"},
      {{"-C", "/tmp", "--html=x.html"}, "vxtutor: --html goes with --report\n"},
  };
  for (const auto& [args, first_line] : cases) {
    SCOPED_TRACE(args[0]);
    const StartRun run = Start(args);
    EXPECT_FALSE(run.decision.run);
    EXPECT_EQ(run.decision.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string(first_line).size()), first_line) << run.err;
    EXPECT_NE(run.err.find("usage: vxtutor"), std::string::npos) << run.err;
  }
}

TEST_F(TutorStartTest, DirectoryRunsThereAsIfStartedThere) {
  const std::string course = dir_.Dir("course");
  TempDir::Write(course + "/VXTUTOR.TXT", "x");
  TempDir::Write(course + "/VXTUTOR.NDX", "x");
  const StartRun run = Start({"-C", course});
  EXPECT_TRUE(run.decision.run) << run.err;
  EXPECT_EQ(std::filesystem::current_path().string(), course);
  EXPECT_FALSE(TempDir::Exists(dir_.root() + "/state/vxtutor"));
}

TEST_F(TutorStartTest, AMissingDirectoryEndsWithStatus1) {
  const StartRun run = Start({"--directory=" + dir_.root() + "/none"});
  EXPECT_FALSE(run.decision.run);
  EXPECT_EQ(run.decision.exit_status, 1);
  EXPECT_NE(run.err.find(dir_.root() + "/none"), std::string::npos) << run.err;
}

TEST_F(TutorStartTest, NoCourseEndsWithStatus1BeforeTheScreenStarts) {
  StartRun run = Start({});
  EXPECT_FALSE(run.decision.run);
  EXPECT_EQ(run.decision.exit_status, 1);
  EXPECT_NE(run.err.find(dir_.root() + " (the current folder)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(dir_.root() + "/state/vxtutor (your learner folder)"), std::string::npos) << run.err;
  // -C on a folder without a course would make it the learner folder: the
  // learner's own one is not looked at.
  run = Start({"-C", dir_.Dir("empty")});
  EXPECT_EQ(run.decision.exit_status, 1);
  EXPECT_NE(run.err.find(dir_.root() + "/empty (the current folder)"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("(your learner folder)"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir_.root() + "/empty"));
  EXPECT_FALSE(TempDir::Exists(dir_.root() + "/state"));
}

TEST_F(TutorStartTest, ALearnerFolderOthersMayWriteInEndsWithStatus1BeforeTheScreenStarts) {
  const std::string folder = dir_.Dir("state/vxtutor");
  ::chmod(folder.c_str(), 0777);
  const StartRun run = Start({});
  EXPECT_FALSE(run.decision.run);
  EXPECT_EQ(run.decision.exit_status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("vxtutor: the learner folder " + folder + " cannot be used: anyone may write in it", 0), 0u)
      << run.err;
  EXPECT_NE(run.err.find("chmod 700 " + folder), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(TutorStartTest, DirectoryThroughALinkIsACourseFolderStillButNoLearnerFolder) {
  const std::string course = dir_.Dir("course");
  TempDir::Write(course + "/VXTUTOR.TXT", "x");
  TempDir::Write(course + "/VXTUTOR.NDX", "x");
  std::filesystem::create_symlink(course, dir_.root() + "/to-course");
  std::filesystem::create_symlink(dir_.Dir("class/dan"), dir_.root() + "/to-dan");
  StartRun run = Start({"-C", "to-course/"});
  EXPECT_TRUE(run.decision.run) << run.err;
  EXPECT_EQ(std::filesystem::current_path().string(), course);
  std::filesystem::current_path(dir_.root());
  for (const char* given : {"to-dan", "to-dan/"}) {
    SCOPED_TRACE(given);
    run = Start({"-C", given});
    EXPECT_FALSE(run.decision.run);
    EXPECT_EQ(run.decision.exit_status, 1);
    EXPECT_EQ(run.err.rfind(std::string("vxtutor: the learner folder ") + given +
                                " cannot be used: it is a symbolic link",
                            0),
              0u)
        << run.err;
    std::filesystem::current_path(dir_.root());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.root() + "/class/dan"));
}

}  // namespace
}  // namespace vx
