#include "shell/learner_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "files/data_file.h"
#include "files/install_layout.h"
#include "files/path_text.h"
#include "files/safe_file.h"
#include "console/terminal_text.h"
#include "shell/private_folder.h"

namespace vx {
namespace {

// The saved place of a replaced course points into the old lesson file.
constexpr const char kSessionName[] = "VXTUTOR.DEF";
// Far larger than any stamp; a larger file is no stamp of ours.
constexpr size_t kLargestStamp = 4096;

bool HoldsCourse(const std::string& folder) {
  return !folder.empty() && FileExists(folder + "/VXTUTOR.TXT") && FileExists(folder + "/VXTUTOR.NDX");
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

std::string StampOf(const std::string& folder) {
  std::string bytes;
  return ReadWholeFile(folder + "/" + kCourseStampName, kLargestStamp, &bytes) ? bytes : "";
}

bool IsRegularFile(const char* name) {
  struct stat st;
  return ::lstat(name, &st) == 0 && S_ISREG(st.st_mode);
}

std::string Refusal(const std::string& shown, const std::string& problem) {
  return "vxtutor: the learner folder " + TerminalText(shown) + " cannot be used: " + problem +
         "\nNothing was written into it.\n";
}

// A learner folder at `path`, its files read through `files` (the current
// folder for the -C one): checked, then its copy compared with the install.
LearnerFolder JudgeLearnerFolder(const LearnerPlaces& places, LearnerFolder folder, const std::string& files) {
  const FolderCheck check = !folder.given       ? CheckFolderPath(folder.path, folder.shown)
                            : places.given_is_link ? LinkRefusal(folder.shown)
                                                   : CheckFolderPath(".", folder.shown);
  if (check.verdict == FolderVerdict::kRefused) {
    folder.kind = FolderKind::kRefused;
    folder.problem = Refusal(folder.shown, check.problem);
    return folder;
  }
  const bool has_copy = check.verdict != FolderVerdict::kMissing && HoldsCourse(files);
  if (HoldsCourse(places.installed_course)) {
    folder.kind = FolderKind::kLearnerFolder;
    folder.installed_course = places.installed_course;
    const StampMatch match = has_copy ? MatchCourseStamp(StampOf(files), places.installed_course, &folder.stamp_now)
                                      : StampMatch::kOtherCourse;
    folder.copy_needed = match == StampMatch::kOtherCourse;
    folder.restamp = match == StampMatch::kSameCourseRestamp;
  } else if (has_copy) {
    // The install is gone but the learner's copy is still there.
    folder.kind = FolderKind::kLearnerFolder;
  } else {
    folder.kind = FolderKind::kNoCourse;
  }
  return folder;
}

// ---------------------------------------------------------------- preparing

// The temporaries of an earlier version's first-start copy: ".NAME.XXXXXX"
// (mkstemp), which name no writer; only their age tells.
bool IsEarlierCopyTemporary(std::string_view name) {
  for (const char* file : {kCourseFiles[0], kCourseFiles[1], kCourseFiles[2], kCourseFiles[3], kCourseStampName}) {
    const std::string stem = std::string(".") + file + ".";
    if (name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0 &&
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", stem.size()) ==
            std::string::npos)
      return true;
  }
  return false;
}

// Opens and checks the learner folder (making the learner's own one when
// missing), brings it back to mode 0700 and makes it the current folder.
// Returns the open folder, or -1 with `result->error` set.
int EnterLearnerFolder(const LearnerFolder& folder, PrepareResult* result) {
  std::string problem;
  bool created = false;
  const int fd = folder.given ? OpenCheckedFolder(".", folder.shown, &problem)
                              : OpenOrMakeCheckedFolder(folder.path, folder.shown, &created, &problem);
  if (fd < 0) {
    result->error = Refusal(folder.shown, problem);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && (st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) == 0 && !created &&
      (st.st_mode & 077) != 0) {
    result->made_private = true;
    result->old_mode = st.st_mode & 07777;
  }
  if (::fchdir(fd) != 0) {
    result->error = "vxtutor: cannot change to " + TerminalText(folder.shown) + ": " + std::strerror(errno) + "\n";
    ::close(fd);
    return -1;
  }
  return fd;
}

struct Staged {
  std::string temporary;
  std::string final_name;
};

void Discard(const std::vector<Staged>& staged) {
  for (const Staged& file : staged) ::unlink(file.temporary.c_str());
}

// The installed course into the current folder, and the stamp last: a copy
// cut short leaves the old stamp, so the next start copies again. False with
// `error` set when nothing was renamed yet (the old files are as they were),
// with `*mixed` too when a rename failed after others had been done.
bool CopyCourse(const LearnerFolder& folder, std::string* error, bool* mixed) {
  *mixed = false;
  CourseStampText stamp;
  std::vector<CourseFileBytes> files;
  if (!StampInstalledCourse(folder.installed_course, &stamp, &files)) {
    *error = "cannot read the installed course in " + TerminalText(folder.installed_course) + ": " + std::strerror(errno);
    return false;
  }
  files.push_back({kCourseStampName, FormatCourseStamp(stamp)});
  std::vector<Staged> staged;
  for (const CourseFileBytes& file : files) {
    std::string temporary;
    if (const int failure = WriteTemporaryBeside(file.name, file.bytes, &temporary)) {
      *error = "cannot write " + TerminalText(folder.shown + "/" + file.name) + ": " + std::strerror(failure);
      Discard(staged);
      return false;
    }
    staged.push_back({temporary, file.name});
  }
  for (size_t i = 0; i < staged.size(); ++i) {
    if (::rename(staged[i].temporary.c_str(), staged[i].final_name.c_str()) != 0) {
      *error = "cannot replace " + TerminalText(folder.shown + "/" + staged[i].final_name) + ": " + std::strerror(errno);
      *mixed = i > 0;
      Discard(staged);
      return false;
    }
  }
  return true;
}

// The saved place of the old course, kept under the first free name of
// VXTUTOR.DEF.old, VXTUTOR.DEF-2.old, VXTUTOR.DEF-3.old... (numbered as the
// record's backups are), never over an earlier one. Returns the name, or ""
// when it stays where it is.
std::string SetAsideSession() {
  for (int n = 1; n < 1000; ++n) {
    const std::string kept = n == 1 ? std::string(kSessionName) + ".old"
                                    : std::string(kSessionName) + "-" + std::to_string(n) + ".old";
    if (::link(kSessionName, kept.c_str()) == 0) {
      if (::unlink(kSessionName) == 0) return kept;
      ::unlink(kept.c_str());
      return "";
    }
    if (errno == EEXIST) continue;
    // A folder that cannot hold links (a FAT stick): rename, after looking.
    struct stat st;
    if (::lstat(kept.c_str(), &st) == 0) continue;
    return ::rename(kSessionName, kept.c_str()) == 0 ? kept : "";
  }
  return "";
}

void CopyOrRestamp(const LearnerFolder& folder, PrepareResult* result) {
  if (!folder.copy_needed) {
    // Best effort: a stamp left in the earlier form is only hashed again.
    if (folder.restamp) ReplaceFile(kCourseStampName, FormatCourseStamp(folder.stamp_now), InPlace::kNever);
    result->ok = true;
    return;
  }
  const bool had_copy = HoldsCourse(".");
  std::string problem;
  bool mixed = false;
  if (!CopyCourse(folder, &problem, &mixed)) {
    // A whole older copy is still there: the upgrade waits for the next start.
    if (had_copy && !mixed) {
      result->upgrade_waits = true;
      result->upgrade_problem = problem;
      result->ok = true;
    } else {
      result->error = "vxtutor: " + problem + "\n";
    }
    return;
  }
  struct stat st;
  if (had_copy && ::lstat(kSessionName, &st) == 0) result->session_kept_as = SetAsideSession();
  result->replaced = had_copy;
  result->set_up = folder.given && !had_copy;
  result->ok = true;
}

}  // namespace

LearnerPlaces LearnerPlacesOfThisProcess() {
  LearnerPlaces places;
  // A relative XDG_STATE_HOME is to be ignored, as the XDG base directories say.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') {
    places.learner_folder = std::string(state) + "/vxtutor";
  } else {
    const std::string home = HomeFolder();
    if (!home.empty()) places.learner_folder = home + "/.local/state/vxtutor";
  }
  places.installed_course = InstalledCourseFolder(OwnExecutableFolder());
  return places;
}

LearnerFolder FindLearnerFolder(const LearnerPlaces& places) {
  LearnerFolder folder;
  const bool given = !places.given_folder.empty();
  // A -C folder that was set up before holds our stamp: it stays a learner
  // folder, checked and upgraded as one (and given its copy again when a
  // file of it went missing).
  const bool given_set_up = given && IsRegularFile(kCourseStampName);
  // Either file counts: a course folder missing its other half gets the
  // tutor's own message for that file, as it always did.
  if (!given_set_up && (!FindDataFile("VXTUTOR.NDX").empty() || !FindDataFile("VXTUTOR.TXT").empty())) {
    folder.kind = FolderKind::kStartFolder;
    folder.path = CurrentFolderName();
    folder.shown = given ? places.given_folder : folder.path;
    return folder;
  }
  if (given) {
    folder.given = true;
    folder.path = CurrentFolderName();
    folder.shown = places.given_folder;
    return JudgeLearnerFolder(places, folder, ".");
  }
  if (places.learner_folder.empty()) return folder;
  folder.path = places.learner_folder;
  folder.shown = places.learner_folder;
  return JudgeLearnerFolder(places, folder, places.learner_folder);
}

PrepareResult PrepareLearnerFolder(const LearnerFolder& folder) {
  PrepareResult result;
  if (folder.kind == FolderKind::kStartFolder) {
    result.ok = true;
    return result;
  }
  if (folder.kind != FolderKind::kLearnerFolder) {
    result.error = folder.kind == FolderKind::kRefused ? folder.problem : "vxtutor: no course\n";
    return result;
  }
  const int fd = EnterLearnerFolder(folder, &result);
  if (fd < 0) return result;
  result.temporaries_removed = RemoveStaleTemporaries(fd, IsEarlierCopyTemporary);
  ::close(fd);
  CopyOrRestamp(folder, &result);
  return result;
}

std::string StartNotice(const LearnerFolder& folder, const PrepareResult& result) {
  const std::string shown = TerminalText(folder.shown);
  std::string text;
  char modes[64];
  std::snprintf(modes, sizeof modes, "mode 0700; it was %04o", static_cast<unsigned>(result.old_mode));
  // A folder just set up was no learner folder yet: making it private is
  // part of setting it up.
  if (result.set_up) {
    text += "Learner folder " + shown + " set up with the course\n";
  } else if (result.made_private) {
    text += "vxtutor: the learner folder " + shown + " was open to others;\nit is now yours alone (" + modes + ").\n";
  }
  if (result.replaced) {
    text += "vxtutor: the newly installed course replaced your copy in\n  " + shown +
            "\nIf you chose your keyboard in the keyboard lesson, choose it again.\n";
    if (!result.session_kept_as.empty())
      text += "The saved place in the old course is kept as " + result.session_kept_as + ".\n";
  }
  if (result.upgrade_waits)
    text += "vxtutor: a newer course is installed, but it could not be copied into your folder:\n  " +
            result.upgrade_problem +
            "\nThis start uses your copy of the course as it was; the copy is tried again at the next start.\n";
  return text;
}

std::string NoCourseMessage(const LearnerPlaces& places, const std::string& start_folder) {
  std::string text =
      "ERROR...File VXTUTOR.NDX missing or damaged.\n"
      "vxtutor: no course found. Looked for VXTUTOR.TXT and VXTUTOR.NDX in:\n"
      "  " + TerminalText(start_folder) + " (the current folder) and along PATH\n";
  if (places.given_folder.empty() && !places.learner_folder.empty())
    text += "  " + TerminalText(places.learner_folder) + " (your learner folder)\n";
  if (!places.installed_course.empty()) text += "  " + TerminalText(places.installed_course) + " (the installed course)\n";
  text +=
      "Start vxtutor in a folder that holds the course (or name one with -C DIR),\n"
      "or install the course";
  text += places.installed_course.empty() ? ".\n" : " into " + TerminalText(places.installed_course) + ".\n";
  return text;
}

}  // namespace vx
