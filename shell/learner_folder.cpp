#include "shell/learner_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/data_file.h"
#include "data/install_layout.h"

namespace vx {
namespace {

// The installed course's files; the first two make a course.
constexpr const char* kCourseFiles[4] = {"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX"};
// The saved place of a replaced course points into the old lesson file.
constexpr const char kSessionName[] = "VXTUTOR.DEF";
constexpr const char kSetAsideSessionName[] = "VXTUTOR.DEF.old";

bool HoldsCourse(const std::string& folder) {
  return !folder.empty() && FileExists(folder + "/VXTUTOR.TXT") && FileExists(folder + "/VXTUTOR.NDX");
}

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path cwd = std::filesystem::current_path(error);
  return error ? std::string() : cwd.string();
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

bool ReadWhole(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Names which installed course a copy came from: a 64-bit FNV-1a over the
// names and bytes of the installed files. Any change of the course (an
// upgrade, or a downgrade) gives another stamp; the file times do not count,
// so a copy that the keyboard installation rewrote is not mistaken for newer.
std::string CourseStamp(const std::string& course) {
  uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  };
  for (const char* name : kCourseFiles) {
    std::string bytes;
    if (!FileExists(course + "/" + name) || !ReadWhole(course + "/" + name, &bytes)) continue;
    mix(name);
    mix(std::to_string(bytes.size()));
    mix(bytes);
  }
  char text[40];
  std::snprintf(text, sizeof text, "vxtutor course %016llx\n", static_cast<unsigned long long>(hash));
  return text;
}

std::string StampOf(const std::string& folder) {
  std::string bytes;
  return ReadWhole(folder + "/" + kCourseStampName, &bytes) ? bytes : "";
}

std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Creates `folder` and every missing folder above it with mode 0700.
bool MakeFolders(const std::string& folder, std::string* error) {
  std::string partial;
  for (const auto& part : std::filesystem::path(folder)) {
    partial = (std::filesystem::path(partial) / part).string();
    if (part == "/") continue;
    struct stat st;
    if (::stat(partial.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      errno = ENOTDIR;
      *error = Describe("cannot create the folder", partial);
      return false;
    }
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = Describe("cannot create the folder", partial);
      return false;
    }
  }
  return true;
}

// Writes `bytes` whole into a new temporary file in `folder`, flushed to the
// disk; returns its name ("" on failure, nothing left behind).
std::string WriteTemporary(const std::string& folder, const std::string& name, const std::string& bytes,
                           std::string* error) {
  std::string path = folder + "/." + name + ".XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) {
    *error = Describe("cannot write in", folder);
    return "";
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      break;
    }
    done += static_cast<size_t>(wrote);
  }
  bool whole = done == bytes.size() && ::fsync(fd) == 0;
  if (!whole) *error = Describe("cannot write", folder + "/" + name);
  if (::close(fd) != 0 && whole) {
    whole = false;
    *error = Describe("cannot write", folder + "/" + name);
  }
  if (!whole) {
    ::unlink(path.c_str());
    return "";
  }
  return path;
}

struct Staged {
  std::string temporary;
  std::string final_name;
};

void Discard(const std::vector<Staged>& staged) {
  for (const Staged& file : staged) ::unlink(file.temporary.c_str());
}

// The installed course into the learner folder, and the stamp last: a copy
// cut short leaves the old stamp, so the next start copies again.
bool CopyCourse(const LearnerFolder& folder, std::string* error) {
  std::vector<Staged> staged;
  for (const char* name : kCourseFiles) {
    const std::string source = folder.installed_course + "/" + name;
    if (!FileExists(source)) continue;
    std::string bytes;
    if (!ReadWhole(source, &bytes)) {
      *error = Describe("cannot read", source);
      Discard(staged);
      return false;
    }
    const std::string temporary = WriteTemporary(folder.path, name, bytes, error);
    if (temporary.empty()) {
      Discard(staged);
      return false;
    }
    staged.push_back({temporary, folder.path + "/" + name});
  }
  const std::string stamp = WriteTemporary(folder.path, kCourseStampName, CourseStamp(folder.installed_course), error);
  if (stamp.empty()) {
    Discard(staged);
    return false;
  }
  staged.push_back({stamp, folder.path + "/" + kCourseStampName});
  for (const Staged& file : staged) {
    if (::rename(file.temporary.c_str(), file.final_name.c_str()) != 0) {
      *error = Describe("cannot replace", file.final_name);
      Discard(staged);
      return false;
    }
  }
  return true;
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
  // Either file counts: a course folder missing its other half gets the
  // tutor's own message for that file, as it always did.
  if (!FindDataFile("VXTUTOR.NDX").empty() || !FindDataFile("VXTUTOR.TXT").empty()) {
    folder.kind = FolderKind::kStartFolder;
    folder.path = CurrentFolder();
    return folder;
  }
  if (places.learner_folder.empty()) return folder;
  if (HoldsCourse(places.installed_course)) {
    folder.kind = FolderKind::kLearnerFolder;
    folder.path = places.learner_folder;
    folder.installed_course = places.installed_course;
    folder.copy_needed = !HoldsCourse(places.learner_folder) ||
                         StampOf(places.learner_folder) != CourseStamp(places.installed_course);
    return folder;
  }
  // The install is gone but the learner's copy is still there.
  if (HoldsCourse(places.learner_folder)) {
    folder.kind = FolderKind::kLearnerFolder;
    folder.path = places.learner_folder;
  }
  return folder;
}

PrepareResult PrepareLearnerFolder(const LearnerFolder& folder) {
  PrepareResult result;
  if (folder.kind == FolderKind::kStartFolder) {
    result.ok = true;
    return result;
  }
  if (folder.kind != FolderKind::kLearnerFolder) {
    result.error = "no course";
    return result;
  }
  if (!MakeFolders(folder.path, &result.error)) return result;
  if (folder.copy_needed) {
    const bool had_copy = FileExists(folder.path + "/VXTUTOR.TXT");
    if (!CopyCourse(folder, &result.error)) return result;
    const std::string session = folder.path + "/" + kSessionName;
    if (had_copy && FileExists(session)) {
      // Kept, not deleted: only its page positions belong to the old course.
      result.session_set_aside =
          ::rename(session.c_str(), (folder.path + "/" + kSetAsideSessionName).c_str()) == 0;
    }
    result.replaced = had_copy;
  }
  result.ok = true;
  return result;
}

std::string ReplacedCourseNotice(const LearnerFolder& folder, const PrepareResult& result) {
  std::string text = "vxtutor: the newly installed course replaced your copy in\n  " + folder.path +
                     "\nIf you chose your keyboard in the keyboard lesson, choose it again.\n";
  if (result.session_set_aside)
    text += std::string("The saved place in the old course is kept as ") + kSetAsideSessionName + ".\n";
  return text;
}

std::string NoCourseMessage(const LearnerPlaces& places, const std::string& start_folder) {
  std::string text =
      "ERROR...File VXTUTOR.NDX missing or damaged.\n"
      "vxtutor: no course found. Looked for VXTUTOR.TXT and VXTUTOR.NDX in:\n"
      "  " + start_folder + " (the current folder) and along PATH\n";
  if (!places.learner_folder.empty()) text += "  " + places.learner_folder + " (your learner folder)\n";
  if (!places.installed_course.empty()) text += "  " + places.installed_course + " (the installed course)\n";
  text +=
      "Start vxtutor in a folder that holds the course (or name one with -C DIR),\n"
      "or install the course";
  text += places.installed_course.empty() ? ".\n" : " into " + places.installed_course + ".\n";
  return text;
}

}  // namespace vx
