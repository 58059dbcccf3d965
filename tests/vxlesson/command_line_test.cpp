// The vxlesson program as authors run it: exit statuses, help and usage.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/vxlesson/temp_course.h"

namespace vx::vxlesson {
namespace {

using testing::FixtureCourse;
using testing::TempDir;

struct ToolRun {
  int status;
  std::string output;  // stdout and stderr together
};

ToolRun Vxlesson(const std::string& args) {
  const std::string command = std::string(VX_BINARY_DIR) + "/vxlesson " + args + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Usage {
  const char* args;
  int status;
  const char* says;
};

const Usage kUsages[] = {
    {"", 2, "no command given"},
    {"frobnicate", 2, "unknown command 'frobnicate'"},
    {"build", 2, "build needs COURSE_DIR and -o OUT_DIR"},
    {"build course", 2, "build needs COURSE_DIR and -o OUT_DIR"},
    {"build course -o", 2, "-o needs a folder"},
    {"build course -o out --fast", 2, "unknown option --fast"},
    {"check", 2, "check needs OUT_DIR"},
    {"check out -o x", 2, "check needs OUT_DIR"},
    {"unpack out", 2, "unpack needs OUT_DIR and -o COURSE_DIR"},
    {"--help", 0, "vxlesson build COURSE_DIR -o OUT_DIR"},
    {"build --help", 0, "--strict"},
    {"check --help", 0, "the way the tutor reads them"},
    {"unpack --help", 0, "back into course sources"},
};

TEST(CommandLineTest, UsageErrorsAndHelp) {
  for (const Usage& u : kUsages) {
    const ToolRun run = Vxlesson(u.args);
    EXPECT_EQ(run.status, u.status) << u.args << "\n" << run.output;
    EXPECT_NE(run.output.find(u.says), std::string::npos) << u.args << "\n" << run.output;
  }
}

TEST(CommandLineTest, BuildCheckUnpackOnTheFixture) {
  TempDir dir;
  const std::string out = (dir.path() / "out").string();
  const std::string sources = (dir.path() / "sources").string();
  ToolRun run = Vxlesson("build --quiet " + FixtureCourse().string() + " -o " + out);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("4 topics, 10 pages, 266 definitions"), std::string::npos) << run.output;
  run = Vxlesson("check " + out);
  EXPECT_EQ(run.status, 0) << run.output;
  run = Vxlesson("unpack " + out + " -o " + sources);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "sources/topics/menu11.txt"));
}

TEST(CommandLineTest, CheckOfADamagedPairFails) {
  TempDir dir;
  dir.Write("VXTUTOR.TXT", "not a lesson file");
  dir.Write("VXTUTOR.NDX", "1 2 3");
  const ToolRun run = Vxlesson("check " + dir.path().string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("VXTUTOR.NDX: holds 3 numbers, not 916"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vx::vxlesson
