#pragma once
// The folder the tutor runs in. Started in a course folder (VXTUTOR.TXT or
// VXTUTOR.NDX found by the tutor's own search), it runs there unchanged,
// whoever owns it. Otherwise it runs in a learner folder, which holds the
// learner's copy of the installed course (the keyboard installation rewrites
// the lesson file, so every learner needs a copy): the folder named with -C
// when no course is found from there, else the learner's own one,
// $XDG_STATE_HOME/vxtutor. A learner folder must be the learner's alone
// (shell/private_folder.h).
#include <sys/types.h>

#include <string>

#include "shell/course_stamp.h"

namespace vx {

// Where to look. LearnerPlacesOfThisProcess() fills the first two from the
// environment and the install the running program belongs to; entering the
// -C folder fills the others.
struct LearnerPlaces {
  std::string learner_folder;    // $XDG_STATE_HOME/vxtutor or ~/.local/state/vxtutor ("" when no home)
  std::string installed_course;  // the install's share/vxtutor ("" when unknown)
  std::string given_folder;      // -C DIR as given ("" without): the current folder is DIR
  bool given_is_link = false;    // DIR itself is a symbolic link
};
LearnerPlaces LearnerPlacesOfThisProcess();

enum class FolderKind {
  kStartFolder,    // the current folder is a course folder: the tutor runs there as it is
  kLearnerFolder,  // a learner folder
  kRefused,        // the learner folder is not the learner's alone: the tutor must not start
  kNoCourse,       // no course anywhere: the tutor cannot start
};

struct LearnerFolder {
  FolderKind kind = FolderKind::kNoCourse;
  std::string path;              // the folder to run in, a full name ("" for kNoCourse)
  std::string shown;             // its name in messages: DIR as given for -C, else `path`
  bool given = false;            // the -C folder (the current folder)
  std::string installed_course;  // where copies come from ("" when none is installed)
  bool copy_needed = false;      // the learner's copy is missing or not of the installed course
  bool restamp = false;          // the copy is of the installed course, but its stamp is to be written anew
  CourseStampText stamp_now;     // for a restamp: the installed course's stamp
  std::string problem;           // for kRefused: the message, with how to fix it
};

// Where the tutor, started in the current folder, would run. Only looks:
// nothing is created, copied or changed. (The progress report asks the same.)
LearnerFolder FindLearnerFolder(const LearnerPlaces& places);

struct PrepareResult {
  bool ok = false;
  bool set_up = false;          // a -C folder got its first copy of the course
  bool replaced = false;        // an older copy of the course was replaced
  std::string session_kept_as;  // and its saved place was set aside under this name
  bool upgrade_waits = false;   // a newer course could not be copied: the old copy is used
  std::string upgrade_problem;  // why not
  bool made_private = false;    // the folder was open to others and is now mode 0700
  mode_t old_mode = 0;          // its mode before
  int temporaries_removed = 0;  // files left by writers that are gone
  std::string error;            // when !ok: the message, what failed with the file's name
};

// Makes `folder` ready and enters it: a learner folder is opened and checked
// (made, mode 0700, when it is the learner's own and missing), brought back to
// mode 0700, cleared of temporaries no running process still writes, and
// given a copy of the installed course when needed. Each file is written to a
// temporary file and renamed, all of them only after every one was written
// whole, so the folder never holds half a file or a mixed pair; when that
// fails but a whole older copy is there, the older copy is used. A start
// folder is left as it is.
PrepareResult PrepareLearnerFolder(const LearnerFolder& folder);

// What to tell the learner before the screen starts ("" when nothing).
std::string StartNotice(const LearnerFolder& folder, const PrepareResult& result);
// The message when no course is found (`start_folder` is where the tutor was
// started).
std::string NoCourseMessage(const LearnerPlaces& places, const std::string& start_folder);

// The file in a learner folder that says which installed course the copy
// came from.
constexpr const char kCourseStampName[] = "course.stamp";

}  // namespace vx
