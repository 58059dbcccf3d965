#pragma once
// The folder the tutor runs in. Started in a course folder (VXTUTOR.TXT or
// VXTUTOR.NDX found by the tutor's own search), it runs there unchanged.
// Otherwise it runs in the learner's own folder, $XDG_STATE_HOME/vxtutor,
// which holds the learner's copy of the installed course (the keyboard
// installation rewrites the lesson file, so every learner needs a copy).
#include <string>

namespace vx {

// Where to look. LearnerPlacesOfThisProcess() fills it from the environment
// and the install the running program belongs to.
struct LearnerPlaces {
  std::string learner_folder;    // $XDG_STATE_HOME/vxtutor or ~/.local/state/vxtutor ("" when no home)
  std::string installed_course;  // the install's share/vxtutor ("" when unknown)
};
LearnerPlaces LearnerPlacesOfThisProcess();

enum class FolderKind {
  kStartFolder,    // the current folder is a course folder: the tutor runs there as it is
  kLearnerFolder,  // the learner's own folder
  kNoCourse,       // no course anywhere: the tutor cannot start
};

struct LearnerFolder {
  FolderKind kind = FolderKind::kNoCourse;
  std::string path;              // the folder to run in, a full name ("" for kNoCourse)
  std::string installed_course;  // where copies come from ("" when none is installed)
  bool copy_needed = false;      // the learner's copy is missing or not of the installed course
};

// Where the tutor, started in the current folder, would run. Only looks:
// nothing is created, copied or changed. (The progress report asks the same.)
LearnerFolder FindLearnerFolder(const LearnerPlaces& places);

struct PrepareResult {
  bool ok = false;
  bool replaced = false;           // an older copy of the course was replaced
  bool session_set_aside = false;  // and its saved place renamed VXTUTOR.DEF.old
  std::string error;      // when !ok: what failed, with the file's name
};

// Makes `folder` ready: creates a learner folder (mode 0700) and copies the
// installed course into it when needed. Each file is written to a temporary
// file and renamed, all of them only after every one was written whole, so
// the folder never holds half a file or a mixed pair. Does not change folder.
PrepareResult PrepareLearnerFolder(const LearnerFolder& folder);

// What to tell the learner before the screen starts when an older copy was
// replaced, and the message when no course is found (`start_folder` is
// where the tutor was started).
std::string ReplacedCourseNotice(const LearnerFolder& folder, const PrepareResult& result);
std::string NoCourseMessage(const LearnerPlaces& places, const std::string& start_folder);

// The name of the file in a learner folder that says which installed course
// the copy came from.
constexpr const char kCourseStampName[] = "course.stamp";

}  // namespace vx
