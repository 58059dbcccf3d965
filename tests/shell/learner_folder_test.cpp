#include "shell/learner_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "files/safe_file.h"
#include "shell/private_folder.h"
#include "tests/support/hermetic_home.h"
#include "tests/shell/io_faults.h"
#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// An installed course, a learner folder not made yet below a state folder
// not made yet either, and a start folder without any course.
class LearnerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.SetPath("/nonexistent");
    places_.installed_course = dir_.Dir("prefix/share/vxtutor");
    places_.learner_folder = dir_.root() + "/home/.local/state/vxtutor";
    InstallCourse("lesson v1");
    StartIn(dir_.Dir("start"));
  }
  // Where each start begins (preparing a learner folder enters it).
  void StartIn(const std::string& folder) {
    start_ = folder;
    ::chdir(start_.c_str());
  }
  LearnerFolder Find() {
    ::chdir(start_.c_str());
    return FindLearnerFolder(places_);
  }
  // Each install's files with times of their own, as a package gives them
  // (two writes within one clock tick may get the same time).
  void InstallCourse(const std::string& lesson) {
    ++installs_;
    for (const char* name : kCourseFiles) {
      const std::string path = places_.installed_course + "/" + name;
      TempDir::Write(path, name == std::string("VXTUTOR.TXT") ? lesson : name);
      const timespec times[2] = {{0, UTIME_OMIT}, {1700000000 + installs_ * 1000, 0}};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
  }
  std::string Learner(const std::string& name) const { return places_.learner_folder + "/" + name; }
  LearnerFolder FindAndPrepare(PrepareResult* result) {
    const LearnerFolder folder = Find();
    *result = PrepareLearnerFolder(folder);
    return folder;
  }
  // A first start, then the learner's own files in the copy.
  void StartOnce() {
    PrepareResult result;
    FindAndPrepare(&result);
    ASSERT_TRUE(result.ok) << result.error;
    TempDir::Write(Learner("VXTUTOR.TXT"), "lesson v1 with the learner's keyboard");
    TempDir::Write(Learner("VXTUTOR.DEF"), "PLACE-ONE");
  }

  TempDir dir_;
  testing::HermeticHome home_{dir_.root()};
  LearnerPlaces places_;
  int installs_ = 0;
  std::string start_;
};

TEST_F(LearnerFolderTest, ACourseFolderIsUsedAsItIs) {
  // Either file makes a course folder: with one missing, the tutor's own
  // message names it. Whoever owns it, and whatever its mode.
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"}) {
    SCOPED_TRACE(name);
    const std::string start = dir_.Dir(std::string("course-") + name);
    TempDir::Write(start + "/" + name, "x");
    TempDir::Write(start + "/.VXTUTOR.DEF.new1.1", "someone's temporary");
    ::chmod(start.c_str(), 0777);
    StartIn(start);
    const LearnerFolder folder = Find();
    EXPECT_EQ(folder.kind, FolderKind::kStartFolder);
    EXPECT_EQ(folder.path, start);
    EXPECT_TRUE(PrepareLearnerFolder(folder).ok);
    EXPECT_EQ(ModeOf(start), 0777u);
    EXPECT_TRUE(TempDir::Exists(start + "/.VXTUTOR.DEF.new1.1"));
  }
  EXPECT_FALSE(TempDir::Exists(places_.learner_folder));
}

TEST_F(LearnerFolderTest, ACourseAlongPathMakesTheStartFolderACourseFolder) {
  const std::string bin = dir_.Dir("bin");
  TempDir::Write(bin + "/VXTUTOR.NDX", "x");
  dir_.SetPath("/nonexistent:" + bin);
  const LearnerFolder folder = Find();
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
  EXPECT_EQ(StartNotice(folder, result), "");  // the learner's own folder is made without a word
  EXPECT_EQ(fs::current_path().string(), places_.learner_folder);
  for (const std::string& made : {places_.learner_folder, dir_.root() + "/home/.local/state"})
    EXPECT_EQ(ModeOf(made), 0700u) << made;
  for (const char* name : kCourseFiles)
    EXPECT_EQ(TempDir::Read(Learner(name)), TempDir::Read(places_.installed_course + "/" + name)) << name;
  // Nothing else: no temporary file is left behind.
  EXPECT_EQ(Listing(places_.learner_folder),
            (std::set<std::string>{"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX", kCourseStampName}));
  // Looking changes nothing and the start folder stays empty.
  EXPECT_FALSE(Find().copy_needed);
  EXPECT_FALSE(Find().restamp);
  EXPECT_TRUE(fs::is_empty(dir_.root() + "/start"));
}

TEST_F(LearnerFolderTest, TheLearnersRewrittenLessonFileIsKept) {
  StartOnce();
  // The keyboard installation rewrote the copy; it is newer than the
  // install, but it is still a copy of the installed course.
  PrepareResult result;
  const LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v1 with the learner's keyboard");
}

TEST_F(LearnerFolderTest, EachUpgradeSetsTheSavedPlaceAsideUnderANameOfItsOwn) {
  StartOnce();
  TempDir::Write(Learner("VXTUTOR.COL"), "colours");
  const struct Upgrade {
    const char* lesson;
    const char* place_after;  // the learner's place in the new course, for the next upgrade
    const char* kept_as;
  } upgrades[] = {
      {"lesson v2", "PLACE-TWO", "VXTUTOR.DEF.old"},
      {"lesson v3", "PLACE-THREE", "VXTUTOR.DEF-2.old"},
  };
  for (const Upgrade& upgrade : upgrades) {
    SCOPED_TRACE(upgrade.lesson);
    InstallCourse(upgrade.lesson);
    PrepareResult result;
    LearnerFolder folder = FindAndPrepare(&result);
    EXPECT_TRUE(folder.copy_needed);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.session_kept_as, upgrade.kept_as);
    EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), upgrade.lesson);
    EXPECT_FALSE(TempDir::Exists(Learner("VXTUTOR.DEF")));
    EXPECT_EQ(StartNotice(folder, result),
              "vxtutor: the newly installed course replaced your copy in\n  " + places_.learner_folder +
                  "\nIf you chose your keyboard in the keyboard lesson, choose it again.\n"
                  "The saved place in the old course is kept as " + upgrade.kept_as + ".\n");
    // Said once: the next start finds its copy current.
    folder = FindAndPrepare(&result);
    EXPECT_FALSE(folder.copy_needed);
    EXPECT_FALSE(result.replaced);
    TempDir::Write(Learner("VXTUTOR.DEF"), upgrade.place_after);
  }
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF.old")), "PLACE-ONE");
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF-2.old")), "PLACE-TWO");
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF")), "PLACE-THREE");
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.COL")), "colours");
}

// What the version before wrote: the hash alone, for the fixture's course
// ("lesson v1", each other file holding its own name).
constexpr const char kEarlierStamp[] = "vxtutor course 214da49b850300d9\n";

TEST_F(LearnerFolderTest, AStampOfTheEarlierFormIsTheSameCourseAndIsWrittenAnew) {
  StartOnce();
  TempDir::Write(Learner(kCourseStampName), kEarlierStamp);
  LearnerFolder folder = Find();
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_TRUE(folder.restamp);
  const PrepareResult result = PrepareLearnerFolder(folder);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(result.replaced);
  EXPECT_EQ(StartNotice(folder, result), "");
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF")), "PLACE-ONE");
  EXPECT_FALSE(TempDir::Exists(Learner("VXTUTOR.DEF.old")));
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v1 with the learner's keyboard");
  const std::string stamp = TempDir::Read(Learner(kCourseStampName));
  EXPECT_EQ(stamp.substr(0, sizeof kEarlierStamp - 1), kEarlierStamp);
  EXPECT_NE(stamp.find("\nVXTUTOR.TXT 9 "), std::string::npos) << stamp;
  // Written once: from now on the times tell.
  folder = Find();
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_FALSE(folder.restamp);
}

TEST_F(LearnerFolderTest, AReinstallOfTheSameCourseIsNoNewCourse) {
  StartOnce();
  // The same bytes written again (new times), then bytes changed with the
  // size and modification time put back as they were.
  InstallCourse("lesson v1");
  LearnerFolder folder = Find();
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_TRUE(folder.restamp);
  ASSERT_TRUE(PrepareLearnerFolder(folder).ok);
  EXPECT_FALSE(Find().restamp);

  const std::string lesson = places_.installed_course + "/VXTUTOR.TXT";
  struct stat before;
  ASSERT_EQ(::stat(lesson.c_str(), &before), 0);
  // The change time, which no tool sets back, moves on at the next clock tick.
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  TempDir::Write(lesson, "lesson v9");
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, lesson.c_str(), times, 0), 0);
  EXPECT_TRUE(Find().copy_needed);
}

TEST_F(LearnerFolderTest, ACopyWithoutAnInstallIsStillUsed) {
  StartOnce();
  fs::remove_all(places_.installed_course);
  PrepareResult result;
  const LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_EQ(folder.kind, FolderKind::kLearnerFolder);
  EXPECT_FALSE(folder.copy_needed);
  EXPECT_TRUE(result.ok);
}

TEST_F(LearnerFolderTest, AFullDiskLeavesTheOldCopyInUseAndTheUpgradeWaits) {
  StartOnce();
  InstallCourse("lesson v2");
  const LearnerFolder folder = Find();
  ASSERT_TRUE(folder.copy_needed);
  testing::ForEachIoFault([&](const IoFault& fault) {
    SCOPED_TRACE(testing::Describe(fault));
    const PrepareResult result = PrepareLearnerFolder(folder);
    ASSERT_TRUE(result.ok) << result.error;
    if (result.upgrade_waits) {
      EXPECT_FALSE(result.replaced);
      EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v1 with the learner's keyboard");
      EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF")), "PLACE-ONE");
      EXPECT_EQ(Listing(places_.learner_folder),
                (std::set<std::string>{"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX", kCourseStampName,
                                       "VXTUTOR.DEF"}));
      const std::string notice = StartNotice(folder, result);
      EXPECT_NE(notice.find("could not be copied"), std::string::npos) << notice;
      EXPECT_NE(notice.find("the copy is tried again at the next start"), std::string::npos) << notice;
    } else {
      // The fault hit nothing that mattered: the upgrade was made whole.
      EXPECT_TRUE(result.replaced);
      EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v2");
      EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.DEF.old")), "PLACE-ONE");
      // The old copy back for the next case.
      fs::remove(Learner("VXTUTOR.DEF.old"));
      TempDir::Write(Learner("VXTUTOR.TXT"), "lesson v1 with the learner's keyboard");
      TempDir::Write(Learner("VXTUTOR.DEF"), "PLACE-ONE");
      TempDir::Write(Learner(kCourseStampName), "vxtutor course 214da49b850300d9\n");
    }
  });
  // Always with the disk full: the upgrade waits, and is done once there is room.
  SetIoFaultForTesting(IoFault{"write", 1, ENOSPC, false, true});
  PrepareResult result = PrepareLearnerFolder(folder);
  SetIoFaultForTesting(std::nullopt);
  ASSERT_TRUE(result.ok);
  EXPECT_TRUE(result.upgrade_waits);
  EXPECT_NE(StartNotice(folder, result).find(places_.learner_folder + "/VXTUTOR.TXT: No space left on device"),
            std::string::npos)
      << StartNotice(folder, result);
  FindAndPrepare(&result);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(TempDir::Read(Learner("VXTUTOR.TXT")), "lesson v2");
}

TEST_F(LearnerFolderTest, AFullDiskAtTheFirstStartEndsNamingTheFile) {
  SetIoFaultForTesting(IoFault{"write", 1, ENOSPC, false, true});
  PrepareResult result;
  FindAndPrepare(&result);
  SetIoFaultForTesting(std::nullopt);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(Learner("VXTUTOR.TXT") + ": No space left on device"), std::string::npos)
      << result.error;
  EXPECT_TRUE(fs::is_empty(places_.learner_folder));
}

TEST_F(LearnerFolderTest, NoCourseAnywhereNamesEveryPlaceLookedIn) {
  fs::remove_all(places_.installed_course);
  const LearnerFolder folder = Find();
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
  TempDir::Write(dir_.root() + "/file", "a file where a folder should be");
  places_.learner_folder = dir_.root() + "/file/.local/state/vxtutor";
  PrepareResult result;
  FindAndPrepare(&result);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("the folder " + dir_.root() + "/file on the way to it cannot be opened: Not a directory"),
            std::string::npos)
      << result.error;
}

// ---------------------------------------------------------------- the learner's alone

bool Root() { return ::geteuid() == 0; }

struct RefusalCase {
  const char* what;
  std::function<void(const std::string& folder)> make;
  const char* told;
};

// A folder that is not the learner's alone is refused before anything is
// written, naming the folder, what is wrong and the fix.
void ExpectRefused(const LearnerPlaces& places, const std::string& root, const RefusalCase& c) {
  SCOPED_TRACE(c.what);
  const std::string folder_name = places.learner_folder;
  fs::remove_all(root + "/home/.local");
  fs::create_directories(fs::path(folder_name).parent_path());
  c.make(folder_name);
  const bool is_folder = fs::is_directory(fs::symlink_status(folder_name));
  if (is_folder) TempDir::Write(folder_name + "/VXTEST.EXE", "#!/bin/sh\n");  // planted
  const mode_t mode = ModeOf(folder_name);
  const LearnerFolder folder = FindLearnerFolder(places);
  EXPECT_EQ(folder.kind, FolderKind::kRefused);
  EXPECT_EQ(folder.problem.rfind("vxtutor: the learner folder " + folder_name + " cannot be used: ", 0), 0u)
      << folder.problem;
  EXPECT_NE(folder.problem.find(c.told), std::string::npos) << folder.problem;
  EXPECT_NE(folder.problem.find("\nNothing was written into it.\n"), std::string::npos) << folder.problem;
  EXPECT_FALSE(PrepareLearnerFolder(folder).ok);
  EXPECT_EQ(ModeOf(folder_name), mode);
  if (is_folder) {
    EXPECT_EQ(Listing(folder_name), std::set<std::string>{"VXTEST.EXE"});
  }
}

TEST_F(LearnerFolderTest, AFolderOthersMayWriteInOrALinkIsRefused) {
  const std::string elsewhere = dir_.Dir("elsewhere"), nowhere = dir_.root() + "/nowhere";
  const RefusalCase cases[] = {
      {"a folder anyone may write in", [](const std::string& f) {
         fs::create_directory(f);
         ::chmod(f.c_str(), 0777);
       },
       "anyone may write in it (mode 0777).\nA program put in it would run as you. Check what it holds, then make it "
       "yours alone:\n  chmod 700 "},
      {"a link to a folder of one's own", [&](const std::string& f) { fs::create_symlink(elsewhere, f); },
       "it is a symbolic link"},
      {"a dangling link", [&](const std::string& f) { fs::create_symlink(nowhere, f); }, "it is a symbolic link"},
      {"a file", [](const std::string& f) { TempDir::Write(f, "x"); }, "Not a directory"},
  };
  for (const RefusalCase& c : cases) ExpectRefused(places_, dir_.root(), c);
  EXPECT_FALSE(TempDir::Exists(nowhere));
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(LearnerFolderTest, AnotherUsersFolderOrOneAnotherGroupMayWriteInIsRefused) {
  if (!Root()) GTEST_SKIP() << "giving a folder to another user or group needs root";
  const RefusalCase cases[] = {
      {"another user's folder",
       [](const std::string& f) {
         fs::create_directory(f);
         ::chmod(f.c_str(), 0700);
         ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
       },
       "it belongs to nobody, not to you (root).\nA program put in it would run as you."},
      {"a folder another group may write in",
       [](const std::string& f) {
         fs::create_directory(f);
         ::chmod(f.c_str(), 0770);
         ASSERT_EQ(::chown(f.c_str(), ::geteuid(), 65534), 0);
       },
       "the members of group nogroup may write in it (mode 0770)"},
  };
  for (const RefusalCase& c : cases) ExpectRefused(places_, dir_.root(), c);
}

// Between finding the folder and using it, a link planted where a folder is
// to be made is not followed either.
TEST_F(LearnerFolderTest, ALinkPlantedAsAFolderToBeMadeIsRefused) {
  fs::create_directories(dir_.root() + "/home");
  fs::create_symlink(dir_.root() + "/nowhere", dir_.root() + "/home/.local");
  const LearnerFolder folder = Find();
  ASSERT_EQ(folder.kind, FolderKind::kLearnerFolder);  // nothing there yet: to be made
  const PrepareResult result = PrepareLearnerFolder(folder);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("the folder " + dir_.root() + "/home/.local on the way to it is a symbolic link"),
            std::string::npos)
      << result.error;
  EXPECT_FALSE(TempDir::Exists(dir_.root() + "/nowhere"));
}

TEST_F(LearnerFolderTest, AnExistingLinkAboveTheFolderIsTakenAsItIs) {
  // A home folder's .local kept elsewhere, as dotfile managers do.
  fs::create_directories(dir_.root() + "/home");
  fs::create_symlink(dir_.Dir("dotfiles/local"), dir_.root() + "/home/.local");
  PrepareResult result;
  FindAndPrepare(&result);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(TempDir::Exists(dir_.root() + "/dotfiles/local/state/vxtutor/VXTUTOR.TXT"));
}

TEST_F(LearnerFolderTest, AFolderOpenToOthersIsMadePrivateSayingSoOnce) {
  std::vector<mode_t> modes = {0755, 0750, 0711};
  // Group write is harmless where the group is the user's own private one
  // (as umask 002 gives): root's group is.
  if (Root()) modes.push_back(0775);
  for (const mode_t mode : modes) {
    SCOPED_TRACE(mode);
    fs::remove_all(places_.learner_folder);
    StartOnce();
    ::chmod(places_.learner_folder.c_str(), mode);
    PrepareResult result;
    LearnerFolder folder = FindAndPrepare(&result);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.made_private);
    EXPECT_EQ(ModeOf(places_.learner_folder), 0700u);
    char was[8];
    std::snprintf(was, sizeof was, "%04o", mode);
    EXPECT_EQ(StartNotice(folder, result), "vxtutor: the learner folder " + places_.learner_folder +
                                               " was open to others;\nit is now yours alone (mode 0700; it was " +
                                               was + ").\n");
    folder = FindAndPrepare(&result);
    EXPECT_EQ(StartNotice(folder, result), "");
  }
}

// ---------------------------------------------------------------- -C DIR

TEST_F(LearnerFolderTest, AGivenFolderWithoutACourseIsSetUpAsALearnerFolder) {
  const std::string alice = dir_.Dir("class/alice");
  ::chmod(alice.c_str(), 0755);
  StartIn(alice);
  places_.given_folder = "class/alice";
  PrepareResult result;
  LearnerFolder folder = FindAndPrepare(&result);
  EXPECT_EQ(folder.kind, FolderKind::kLearnerFolder);
  EXPECT_TRUE(folder.given);
  EXPECT_EQ(folder.path, alice);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.set_up);
  EXPECT_EQ(StartNotice(folder, result),
            "Learner folder class/alice set up with the course\n");
  EXPECT_EQ(ModeOf(alice), 0700u);
  EXPECT_EQ(TempDir::Read(alice + "/VXTUTOR.TXT"), "lesson v1");
  EXPECT_FALSE(TempDir::Exists(places_.learner_folder));

  // Later starts: a learner folder still, upgraded as the learner's own one.
  TempDir::Write(alice + "/VXTUTOR.DEF", "ALICE");
  folder = FindAndPrepare(&result);
  EXPECT_EQ(folder.kind, FolderKind::kLearnerFolder);
  EXPECT_EQ(StartNotice(folder, result), "");
  InstallCourse("lesson v2");
  folder = FindAndPrepare(&result);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(TempDir::Read(alice + "/VXTUTOR.DEF.old"), "ALICE");
  EXPECT_EQ(TempDir::Read(alice + "/VXTUTOR.TXT"), "lesson v2");
  // A file of the copy lost: still a learner folder, whose copy is made again.
  fs::remove(alice + "/VXTUTOR.NDX");
  folder = FindAndPrepare(&result);
  EXPECT_EQ(folder.kind, FolderKind::kLearnerFolder);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(TempDir::Read(alice + "/VXTUTOR.NDX"), "VXTUTOR.NDX");
}

TEST_F(LearnerFolderTest, AGivenFolderFromWhichACourseIsFoundStaysACourseFolder) {
  const std::string bin = dir_.Dir("bin");
  TempDir::Write(bin + "/VXTUTOR.NDX", "x");
  dir_.SetPath(bin);
  StartIn(dir_.Dir("class/bob"));
  places_.given_folder = "class/bob";
  const LearnerFolder folder = Find();
  EXPECT_EQ(folder.kind, FolderKind::kStartFolder);
  EXPECT_TRUE(PrepareLearnerFolder(folder).ok);
  EXPECT_TRUE(fs::is_empty(dir_.root() + "/class/bob"));
}

TEST_F(LearnerFolderTest, AGivenFolderIsCheckedAsTheLearnersOwnOneIs) {
  const std::string carol = dir_.Dir("class/carol");
  ::chmod(carol.c_str(), 0777);
  StartIn(carol);
  places_.given_folder = "class/carol";
  LearnerFolder folder = Find();
  EXPECT_EQ(folder.kind, FolderKind::kRefused);
  EXPECT_EQ(folder.problem.rfind("vxtutor: the learner folder class/carol cannot be used: anyone may write", 0), 0u)
      << folder.problem;
  EXPECT_NE(folder.problem.find("chmod 700 class/carol"), std::string::npos) << folder.problem;
  EXPECT_TRUE(fs::is_empty(carol));
  // Named through a link: refused, whatever the folder behind it is like.
  ::chmod(carol.c_str(), 0700);
  places_.given_is_link = true;
  folder = Find();
  EXPECT_EQ(folder.kind, FolderKind::kRefused);
  EXPECT_NE(folder.problem.find("it is a symbolic link"), std::string::npos) << folder.problem;
  EXPECT_TRUE(fs::is_empty(carol));
}

// ---------------------------------------------------------------- temporaries

pid_t AGonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

void Age(const std::string& path, int seconds) {
  const timeval now_minus[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  ::utimes(path.c_str(), now_minus);
}

TEST_F(LearnerFolderTest, TemporariesNoRunningProcessCanStillWriteAreRemoved) {
  StartOnce();
  const std::string gone = std::to_string(AGonePid()), running = std::to_string(::getppid());
  const struct Case {
    std::string name;
    int age;  // seconds
    bool removed;
  } cases[] = {
      {".VXTUTOR.DEF.new" + gone + ".3", 0, true},         // its writer is gone
      {".VXTUTOR.TXT.new" + running + ".1", 0, false},     // its writer runs
      {".VXTUTOR.COL.new" + running + ".2", 7200, true},   // an hour old: the pid was reused
      {".VXTUTOR.TXT.a1B2c3", 0, false},                   // an earlier version's copy, recent
      {".VXTUTOR.NDX.a1B2c3", 7200, true},                 // and an old one
      {"VXTUTOR.DEF.new" + gone + ".3", 0, false},         // not our name
      {".notes.txt", 7200, false},
      {".VXTUTOR.REC.a1B2c3", 7200, false},                // not a copy's name
  };
  for (const Case& c : cases) {
    TempDir::Write(Learner(c.name), "x");
    Age(Learner(c.name), c.age);
  }
  fs::create_symlink("VXTUTOR.TXT", Learner(".VXTUTOR.TXT.new" + gone + ".9"));
  PrepareResult result;
  FindAndPrepare(&result);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.temporaries_removed, 3);
  for (const Case& c : cases) EXPECT_EQ(TempDir::Exists(Learner(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(Learner(".VXTUTOR.TXT.new" + gone + ".9")));
}

TEST_F(LearnerFolderTest, AGivenFolderNameReachesTheTerminalEscaped) {
  const std::string name = "class/ev\x1b[2Jil";
  StartIn(dir_.Dir(name));
  places_.given_folder = name;
  PrepareResult result;
  const LearnerFolder folder = FindAndPrepare(&result);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(StartNotice(folder, result), "Learner folder class/ev\\x1b[2Jil set up with the course\n");
  ::chmod(folder.path.c_str(), 0777);
  EXPECT_NE(Find().problem.find("the learner folder class/ev\\x1b[2Jil cannot be used"), std::string::npos);
  EXPECT_NE(Find().problem.find("chmod 700 'class/ev\\x1b[2Jil'"), std::string::npos) << Find().problem;
}

TEST(LearnerPlaces, XdgStateHomeWhenAbsoluteElseHome) {
  TempDir dir;
  testing::HermeticHome home(dir.root());
  const std::string home_folder = dir.root() + "/home";
  ::setenv("XDG_STATE_HOME", (dir.root() + "/state").c_str(), 1);
  EXPECT_EQ(LearnerPlacesOfThisProcess().learner_folder, dir.root() + "/state/vxtutor");
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  EXPECT_EQ(LearnerPlacesOfThisProcess().learner_folder, home_folder + "/.local/state/vxtutor");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(LearnerPlacesOfThisProcess().learner_folder, home_folder + "/.local/state/vxtutor");
  EXPECT_EQ(LearnerPlacesOfThisProcess().installed_course, std::string(VX_BINARY_DIR) + "/share/vxtutor");
}

}  // namespace
}  // namespace vx
