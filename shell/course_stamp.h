#pragma once
// Which installed course a learner's copy came from. The stamp holds a hash
// of the installed files' names and bytes, then each file's size,
// modification time and change time. A start compares only the sizes and
// times (a few stat calls) and hashes the files only when they differ, which
// tells a reinstall of the same course from a new one.
//
//   vxtutor course 2dff90904814abdf
//   VXTUTOR.TXT 246523 1767063720.123456789 1767063720.123456789
//   ...
//
// Earlier stamps hold the first line alone: they are still read, compared by
// the hash, and written anew in the longer form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The installed course's files, in the order they are hashed; the first two
// make a course.
constexpr const char* kCourseFiles[4] = {"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX"};

// What a stat of one installed file says; a changed file changes at least
// its change time.
struct InstalledFileFacts {
  std::string name;
  long long size = 0;
  long long modified_ns = 0;
  long long changed_ns = 0;
  bool operator==(const InstalledFileFacts&) const = default;
};

struct CourseStampText {
  uint64_t hash = 0;
  std::vector<InstalledFileFacts> files;  // empty in a stamp of the earlier form
};

// The hash of the course's files, mixed one byte at a time (64-bit FNV-1a)
// over each file's name, its size in decimal and its bytes.
class CourseHash {
 public:
  void Add(std::string_view name, std::string_view bytes);
  uint64_t value() const { return hash_; }

 private:
  void Mix(std::string_view bytes);
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string FormatCourseStamp(const CourseStampText& stamp);
// False when `text` is not a stamp (damaged, or of another program).
bool ParseCourseStamp(std::string_view text, CourseStampText* stamp);

// The facts of the course's files as they are now (a missing file is left out).
std::vector<InstalledFileFacts> InstalledFacts(const std::string& course);

struct CourseFileBytes {
  std::string name;
  std::string bytes;
};

// Reads and hashes the installed course: its stamp as it is now, and the
// files' bytes when `files` is given. False with errno set when a file that
// is there cannot be read.
bool StampInstalledCourse(const std::string& course, CourseStampText* stamp,
                          std::vector<CourseFileBytes>* files = nullptr);

enum class StampMatch {
  kSameCourse,          // the copy is of the installed course, and the stamp says so as it is
  kSameCourseRestamp,   // the same course (by the hash); the stamp is to be written anew
  kOtherCourse,         // another course was installed since (or the stamp is missing or damaged)
};

// Compares a learner copy's stamp text with the installed course; hashes the
// course only when the sizes and times differ. `*now` gets the stamp for a
// restamp.
StampMatch MatchCourseStamp(std::string_view stamp_text, const std::string& course, CourseStampText* now);

}  // namespace vx
