// Files in a course or output folder that are not what they seem: devices,
// FIFOs, links planted among the outputs, runaway sizes, names that would
// drive the terminal. Each is refused or handled at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/vxlesson/temp_course.h"
#include "tools/vxlesson/build_command.h"
#include "tools/vxlesson/unpack_command.h"

namespace vx::vxlesson {
namespace {

using testing::FixtureCourse;
using testing::ReadFile;
using testing::TempDir;
namespace fs = std::filesystem;

// The fixture course copied into `dir`/course.
fs::path CopyFixture(const TempDir& dir) {
  const fs::path course = dir.path() / "course";
  fs::copy(FixtureCourse(), course, fs::copy_options::recursive);
  return course;
}

TEST(HostileFilesTest, SpecialSourcesAreRefusedAtOnce) {
  const struct Case {
    const char* source;
    const char* kind;  // "fifo", "zero", "urandom", "big"
    const char* says;
  } cases[] = {
      {"glossary.txt", "fifo", "glossary.txt: not a regular file"},
      {"glossary.txt", "zero", "glossary.txt: not a regular file"},
      {"opening1.txt", "urandom", "opening1.txt: not a regular file"},
      {"opening2.txt", "fifo", "opening2.txt: not a regular file"},
      {"opening1.txt", "big", "opening1.txt: too large"},
      {"tests/hardware.txt", "big", "tests/hardware.txt: too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.kind);
    TempDir dir;
    const fs::path course = CopyFixture(dir);
    const fs::path source = course / c.source;
    fs::remove(source);
    const std::string kind = c.kind;
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(source.c_str(), 0600), 0);
    }
    if (kind == "zero") fs::create_symlink("/dev/zero", source);
    if (kind == "urandom") fs::create_symlink("/dev/urandom", source);
    if (kind == "big") {
      std::ofstream(source, std::ios::binary) << "x";
      fs::resize_file(source, kMaxSourceSize + 1);  // sparse: no disk used
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunBuild(course, dir.path() / "out", false, true, out, err), 1);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "VXTUTOR.TXT"));
  }
}

TEST(HostileFilesTest, LinksPlantedInTheOutputFolderAreNotFollowed) {
  TempDir dir;
  const fs::path course = CopyFixture(dir);
  const fs::path out_dir = dir.path() / "out";
  fs::create_directories(out_dir);
  dir.Write("victim", "not to be touched");
  // The names an earlier version used for its temporaries, and an output.
  for (const char* name : {".VXTUTOR.NDX.new", ".VXTUTOR.TXT.new", "VXTUTOR.NDX"})
    fs::create_symlink(dir.path() / "victim", out_dir / name);
  std::ostringstream out, err;
  ASSERT_EQ(RunBuild(course, out_dir, false, true, out, err), 0) << err.str();
  EXPECT_EQ(ReadFile(dir.path() / "victim"), "not to be touched");
  EXPECT_EQ(fs::symlink_status(out_dir / "VXTUTOR.NDX").type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(out_dir / "VXTUTOR.TXT").type(), fs::file_type::regular);

  // A FIFO where an output goes is refused before anything is written.
  fs::remove(out_dir / "VXTEST.NDX");
  ASSERT_EQ(::mkfifo((out_dir / "VXTEST.NDX").c_str(), 0600), 0);
  const std::string lesson = ReadFile(out_dir / "VXTUTOR.TXT");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunBuild(course, out_dir, false, true, out2, err2), 1);
  EXPECT_NE(err2.str().find("VXTEST.NDX: not a regular file"), std::string::npos) << err2.str();
  EXPECT_TRUE(fs::is_fifo(out_dir / "VXTEST.NDX"));
}

TEST(HostileFilesTest, UnpackWritesNeitherThroughLinkedFoldersNorLinkedFiles) {
  TempDir dir;
  const fs::path course = CopyFixture(dir);
  const fs::path out_dir = dir.path() / "out";
  std::ostringstream out, err;
  ASSERT_EQ(RunBuild(course, out_dir, false, true, out, err), 0) << err.str();

  const fs::path target = dir.path() / "unpacked";
  fs::create_directories(target);
  dir.Write("victim", "not to be touched");
  fs::create_symlink(dir.path() / "victim", target / "glossary.txt");
  std::ostringstream out2, err2;
  ASSERT_EQ(RunUnpack(out_dir, target, out2, err2), 0) << err2.str();
  EXPECT_EQ(ReadFile(dir.path() / "victim"), "not to be touched");
  EXPECT_EQ(fs::symlink_status(target / "glossary.txt").type(), fs::file_type::regular);

  const fs::path other = dir.path() / "elsewhere";
  fs::create_directories(other);
  const fs::path target2 = dir.path() / "unpacked2";
  fs::create_directories(target2);
  fs::create_directory_symlink(other, target2 / "topics");
  std::ostringstream out3, err3;
  EXPECT_EQ(RunUnpack(out_dir, target2, out3, err3), 1);
  EXPECT_NE(err3.str().find("topics: a link, not followed"), std::string::npos) << err3.str();
  EXPECT_TRUE(fs::is_empty(other));
}

TEST(HostileFilesTest, ControlCharactersInNamesAreEscaped) {
  TempDir dir;
  const fs::path course = CopyFixture(dir);
  const std::string name = "topics/\x1b[2Jevil.txt";
  dir.Write("course/" + name, "@topic 99 1\n");
  std::ostringstream out, err;
  RunBuild(course, dir.path() / "out", false, false, out, err);
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
  EXPECT_NE(err.str().find("\\x1b[2Jevil.txt"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vx::vxlesson
