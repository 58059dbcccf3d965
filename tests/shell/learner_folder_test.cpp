#include "shell/learner_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr const char* kCourseFiles[4] = {"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX"};

// An installed course, a learner folder not made yet below a state folder
// not made yet either, and a start folder without any course.
class LearnerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.SetPath("/nonexistent");
    places_.installed_course = dir_.Dir("prefix/share/vxtutor");
    places_.learner_folder = dir_.root() + "/home/.local/state/vxtutor";
    InstallCourse("lesson v1");
    ::chdir(dir_.Dir("start").c_str());
  }
  void InstallCourse(const std::string& lesson) {
    for (const char* name : kCourseFiles) TempDir::Write(places_.installed_course + "/" + name, name);
    TempDir::Write(places_.installed_course + "/VXTUTOR.TXT", lesson);
  }
  std::string Learner(const std::string& name) const { return places_.learner_folder + "/" + name; }
  LearnerFolder FindAndPrepare(PrepareResult* result) {
    const LearnerFolder folder = FindLearnerFolder(places_);
    *result = PrepareLearnerFolder(folder);
    return folder;
  }

  TempDir dir_;
  LearnerPlaces places_;
};

TEST_F(LearnerFolderTest, ACourseFolderIsUsedAsItIs) {
  // Either file makes a course folder: with one missing, the tutor's own
  // message names it.
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"}) {
    SCOPED_TRACE(name);
    const std::string start = dir_.Dir(std::string("course-") + name);
    TempDir::Write(start + "/" + name, "x");
    ::chdir(start.c_str());
    const LearnerFolder folder = FindLearnerFolder(places_);
    EXPECT_EQ(folder.kind, FolderKind::kStartFolder);
    EXPECT_EQ(folder.path, start);
    EXPECT_TRUE(PrepareLearnerFolder(folder).ok);
  }
  EXPECT_FALSE(TempDir::Exists(places_.learner_folder));
}

TEST_F(LearnerFolderTest, ACourseAlongPathMakesTheStartFolderACourseFolder) {
  const std::string bin = dir_.Dir("bin");
  TempDir::Write(bin + "/VXTUTOR.NDX", "x");
  dir_.SetPath("/nonexistent:" + bin);
  const LearnerFolder folder = FindLearnerFolder(places_);
  EXPECT_EQ(folder.kind, FolderKind::kStartFolder);
  EXPECT_EQ(folder.path, dir_.root() + "/start");
}

TEST_F(LearnerFolderTest, FirstUseMakesThePrivateFolderAndCopiesTheCourse) {
  PrepareResult result;
  const LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_EQ(folder.kind, FolderKind::kLearnerFolder);
  EXPECT_EQ(folder.path, places_.learner_folder);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(result.replaced);
  for (const std::string& made : {places_.learner_folder, dir_.root() + "/home/.local/state"}) {
    struct stat st;
    ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  for (const char* name : kCourseFiles)
    EXPECT_EQ(TempDir::Read(Learner(name)), TempDir::Read(places_.installed_course + "/" + name)) << name;
  // Nothing else: no temporary file is left behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(places_.learner_folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name[0], '.') << name;
    ++files;
  }
  EXPECT_EQ(files, 5);
  EXPECT_TRUE(TempDir::Exists(Learner(kCourseStampName)));
  // Looking changes nothing and the start folder stays empty.
  EXPECT_FALSE(FindLearnerFolder(places_).copy_needed);
  EXPECT_TRUE(fs::is_empty(dir_.root() + "/start"));
}

TEST_F(LearnerFolderTest, TheLearnersRewrittenLessonFileIsKept) {
  PrepareResult result;
  FindAndPrepare(&result);
  ASSERT_TRUE(result.ok);
  // The keyboard installation rewrites the copy; it is newer than the
  // install, but it is still a copy of the installed course.
  TempDir::Write(Learner("VXTUTOR.TXT"), "lesson v1 with the learner's keyboard");
  const LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v1 with the learner's keyboard");
}

TEST_F(LearnerFolderTest, ANewlyInstalledCourseReplacesTheCopyOnceAndSetsTheSavedPlaceAside) {
  PrepareResult result;
  FindAndPrepare(&result);
  TempDir::Write(Learner("VXTUTOR.TXT"), "lesson v1 with the learner's keyboard");
  TempDir::Write(Learner("VXTUTOR.DEF"), "1 1 1 ");
  TempDir::Write(Learner("VXTUTOR.COL"), "colours");
  InstallCourse("lesson v2");

  LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_TRUE(folder.copy_needed);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.replaced);
  EXPECT_TRUE(result.session_set_aside);
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v2");
  EXPECT_FALSE(TempDir::Exists(Learner("VXTUTOR.DEF")));
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF.old")), "1 1 1 ");
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.COL")), "colours");
  const std::string notice = ReplacedCourseNotice(folder, result);
  EXPECT_NE(notice.find(places_.learner_folder), std::string::npos) << notice;
  EXPECT_NE(notice.find("choose it again"), std::string::npos) << notice;
  EXPECT_NE(notice.find("VXTUTOR.DEF.old"), std::string::npos) << notice;

  // Said once: the next start finds its copy current.
  folder = FindAndPrepare(&result);
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_FALSE(result.replaced);
}

TEST_F(LearnerFolderTest, ACopyWithoutAnInstallIsStillUsed) {
  PrepareResult result;
  FindAndPrepare(&result);
  fs::remove_all(places_.installed_course);
  const LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_EQ(folder.kind, FolderKind::kLearnerFolder);
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_TRUE(result.ok);
}

TEST_F(LearnerFolderTest, NoCourseAnywhereNamesEveryPlaceLookedIn) {
  fs::remove_all(places_.installed_course);
  const LearnerFolder folder = FindLearnerFolder(places_);
  EXPECT_EQ(folder.kind, FolderKind::kNoCourse);
  EXPECT_FALSE(PrepareLearnerFolder(folder).ok);
  EXPECT_FALSE(TempDir::Exists(places_.learner_folder));
  const std::string message = NoCourseMessage(places_, "/where/it/started");
  for (const std::string& part : {std::string("ERROR...File VXTUTOR.NDX missing or damaged.\n"),
                                  std::string("/where/it/started (the current folder) and along PATH"),
                                  places_.learner_folder, places_.installed_course, std::string("-C DIR")})
    EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
}

TEST_F(LearnerFolderTest, AFolderThatCannotBeMadeIsNamed) {
  TempDir::Write(dir_.root() + "/home", "a file where the home folder should be");
  PrepareResult result;
  FindAndPrepare(&result);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(dir_.root() + "/home"), std::string::npos) << result.error;
}

TEST(LearnerPlaces, XdgStateHomeWhenAbsoluteElseHome) {
  const char* old_state = std::getenv("XDG_STATE_HOME");
  const std::string saved_state = old_state ? old_state : "";
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/learner", 1);
  ::setenv("XDG_STATE_HOME", "/state", 1);
  EXPECT_EQ(LearnerPlacesOfThisProcess().learner_folder, "/state/vxtutor");
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  EXPECT_EQ(LearnerPlacesOfThisProcess().learner_folder, "/home/learner/.local/state/vxtutor");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(LearnerPlacesOfThisProcess().learner_folder, "/home/learner/.local/state/vxtutor");
  EXPECT_EQ(LearnerPlacesOfThisProcess().installed_course, std::string(VX_BINARY_DIR) + "/share/vxtutor");
  ::setenv("HOME", saved_home.c_str(), 1);
  if (old_state) ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
}

}  // namespace
}  // namespace vx
