#pragma once
// The course a learner's record is counted against, found as the tutor
// finds it: the learner folder's own VXTUTOR.NDX, else the one the tutor's
// search finds from the current folder and PATH, else the installed course.
// The part of the search that does not depend on the folder is done once,
// and each index is read and decoded once, whatever the number of folders
// counted against it.
#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "progress/course_map.h"

namespace vx::progress {

enum class IndexLoad { kFound, kMissing, kDamaged, kDenied };

struct CourseIndex {
  IndexLoad load = IndexLoad::kMissing;
  const CourseMap* course = nullptr;  // when kFound; lives as long as the lookup
};

class CourseLookup {
 public:
  // `installed_course`: the installed course's folder, "" for none.
  explicit CourseLookup(std::string installed_course) : installed_(std::move(installed_course)) {}
  CourseLookup(const CourseLookup&) = delete;
  CourseLookup& operator=(const CourseLookup&) = delete;

  CourseIndex ForFolder(const std::string& folder);
  // The course of a folder without its own index (and of a record file).
  CourseIndex Shared();
  // How many index files were read and decoded so far.
  int decoded() const { return decoded_; }

 private:
  CourseIndex Load(const std::string& path);

  std::string installed_;
  bool shared_found_ = false;
  CourseIndex shared_;
  // Every index read, by the file it was read from (device, inode).
  std::map<std::pair<dev_t, ino_t>, std::pair<IndexLoad, std::unique_ptr<CourseMap>>> read_;
  int decoded_ = 0;
};

}  // namespace vx::progress
