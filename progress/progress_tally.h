#pragma once
// A learner's figures, counted from the record over the course map: per menu
// and per area the pages read, the topics finished and the questions right
// at the first try; per test the last and the best score. The tally takes
// the events as the record is read: what it keeps grows with the course and
// the tests, not with the record.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/learner_record.h"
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

// Tests beyond the three areas' are kept up to this many names; results of
// further names are counted, not listed (VX TEST writes only the three).
inline constexpr size_t kMaxOtherTests = 100;

struct LearnerProgress {
  std::vector<AreaProgress> areas;
  std::vector<TestProgress> tests;  // the three areas' tests first, taken or not
  int unlisted_results = 0;         // results of tests beyond kMaxOtherTests names
  int keyboard_variant = 0;         // 0: none installed
  long long events = 0;
  long long damaged_lines = 0;
  long long outside_course = 0;  // events about pages the course no longer has
};

// Counts the events of one record as a reader hands them over.
class ProgressTally : public RecordVisitor {
 public:
  explicit ProgressTally(const CourseMap& course);
  void Event(const RecordEvent& event) override;
  void Damaged() override { ++progress_.damaged_lines; }
  // The figures of what was counted so far.
  LearnerProgress Result() const;

 private:
  void NoteTest(const RecordEvent& e);
  bool NoteLesson(const RecordEvent& e);

  const CourseMap& course_;
  LearnerProgress progress_;
  std::unordered_map<std::string, size_t> test_places_;  // name -> place in progress_.tests
  // Topic pages as TopicPageKey numbers.
  std::unordered_set<long long> pages_;
  std::unordered_set<long long> finished_;                // page 0: the topic
  std::unordered_map<long long, bool> first_answers_;     // right at the first try
};

LearnerProgress TallyProgress(const RecordContents& record, const CourseMap& course);

}  // namespace vx::progress
