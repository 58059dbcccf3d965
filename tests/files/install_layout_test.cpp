#include "files/install_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

void WriteProgram(const std::string& path, mode_t mode = 0755) {
  TempDir::Write(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), mode);
}

TEST(InstallLayout, CourseAndHelperLieBesideTheBinFolder) {
  EXPECT_EQ(InstalledCourseFolder("/opt/vx/bin"), "/opt/vx/share/vxtutor");
  EXPECT_EQ(InstalledHelperFolder("/opt/vx/bin"), "/opt/vx/libexec/vxtutor");
  EXPECT_EQ(InstalledCourseFolder(""), "");
}

TEST(InstallLayout, OwnExecutableFolderIsTheTestsFolder) {
  EXPECT_EQ(OwnExecutableFolder(), std::string(VX_BINARY_DIR) + "/tests");
}

// Where VXTEST.EXE is put, in order of the places; the first one that holds
// it must win.
TEST(InstallLayout, TestProgramIsLookedForInOrder) {
  TempDir dir;
  const std::string bin = dir.Dir("prefix/bin");
  const std::string helper = dir.Dir("prefix/libexec/vxtutor");
  const std::string path_dir = dir.Dir("path");
  const std::string start = dir.Dir("start");
  dir.SetPath(path_dir);
  ::chdir(start.c_str());

  EXPECT_EQ(FindTestProgram("VXTEST.EXE", bin), "");
  WriteProgram(helper + "/VXTEST.EXE");
  EXPECT_EQ(FindTestProgram("VXTEST.EXE", bin), helper + "/VXTEST.EXE");
  WriteProgram(bin + "/VXTEST.EXE", 0644);  // not a program: passed over
  EXPECT_EQ(FindTestProgram("VXTEST.EXE", bin), helper + "/VXTEST.EXE");
  WriteProgram(bin + "/VXTEST.EXE");
  EXPECT_EQ(FindTestProgram("VXTEST.EXE", bin), bin + "/VXTEST.EXE");
  WriteProgram(path_dir + "/VXTEST.EXE");
  EXPECT_EQ(FindTestProgram("VXTEST.EXE", bin), path_dir + "/VXTEST.EXE");
  WriteProgram(start + "/VXTEST.EXE");
  EXPECT_EQ(FindTestProgram("VXTEST.EXE", bin), "./VXTEST.EXE");
  EXPECT_EQ(FindTestProgram("VXTEST.EXE", ""), "./VXTEST.EXE");
}

}  // namespace
}  // namespace vx
