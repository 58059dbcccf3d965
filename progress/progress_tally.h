#pragma once
// A learner's figures, counted from the record over the course map: per menu
// and per area the pages read, the topics finished and the questions right
// at the first try; per test the last and the best score.
#include <string>
#include <vector>

#include "data/learner_record.h"
#include "progress/course_map.h"

namespace vx::progress {

struct Figures {
  int pages_read = 0;
  int pages = 0;
  int topics_finished = 0;
  int topics = 0;
  int right_first = 0;  // questions right at the first try ...
  int answered = 0;     // ... of those answered (right or answer shown)

  Figures& operator+=(const Figures& other);
};

struct MenuProgress {
  int menu = 0;
  Figures figures;
};

struct AreaProgress {
  std::string name;
  Figures figures;  // all its menus together
  std::vector<MenuProgress> menus;
};

struct Score {
  int right = 0;
  int total = 0;
  std::string time;  // when it was taken
  int Percent() const { return total > 0 ? (right * 100 + total / 2) / total : 0; }
};

struct TestProgress {
  std::string name;  // "HARDWARE", "DOS", "SOFTWARE" or a name from the record
  int taken = 0;
  Score last;
  Score best;  // the highest; the first time it was reached
};

struct LearnerProgress {
  std::vector<AreaProgress> areas;
  std::vector<TestProgress> tests;  // the three areas' tests first, taken or not
  int keyboard_variant = 0;         // 0: none installed
  int events = 0;
  int damaged_lines = 0;
  int outside_course = 0;  // events about pages the course no longer has
};

LearnerProgress TallyProgress(const RecordContents& record, const CourseMap& course);

}  // namespace vx::progress
