#include "progress/progress_tally.h"

#include <optional>

namespace vx::progress {
namespace {

constexpr const char* kTestNames[] = {"HARDWARE", "DOS", "SOFTWARE"};

// A topic page as one number; page 0 stands for the topic.
constexpr long long kPageSpan = 100000;  // above any page number
long long Key(const TopicPage& t) { return (static_cast<long long>(t.menu) * 32 + t.item) * kPageSpan + t.page; }
long long TopicKey(int menu, int item) { return Key({menu, item, 0}); }

bool IsBetter(const Score& a, const Score& b) {
  return static_cast<long long>(a.right) * b.total > static_cast<long long>(b.right) * a.total;
}

}  // namespace

Figures& Figures::operator+=(const Figures& o) {
  pages_read += o.pages_read;
  pages += o.pages;
  topics_finished += o.topics_finished;
  topics += o.topics;
  right_first += o.right_first;
  answered += o.answered;
  return *this;
}

ProgressTally::ProgressTally(const CourseMap& course) : course_(course) {
  for (const char* name : kTestNames) {
    test_places_.emplace(name, progress_.tests.size());
    progress_.tests.push_back(TestProgress{name, 0, {}, {}});
  }
}

void ProgressTally::Event(const RecordEvent& e) {
  ++progress_.events;
  if (e.kind == RecordEventKind::kTest) {
    NoteTest(e);
    return;
  }
  if (e.kind == RecordEventKind::kKeyboard) progress_.keyboard_variant = e.variant;
  if (!NoteLesson(e)) ++progress_.outside_course;
}

void ProgressTally::NoteTest(const RecordEvent& e) {
  auto place = test_places_.find(e.test);
  if (place == test_places_.end()) {
    if (test_places_.size() >= std::size(kTestNames) + kMaxOtherTests) {
      ++progress_.unlisted_results;
      return;
    }
    place = test_places_.emplace(e.test, progress_.tests.size()).first;
    progress_.tests.push_back(TestProgress{e.test, 0, {}, {}});
  }
  TestProgress& test = progress_.tests[place->second];
  const Score score{e.right, e.total, e.time};
  // Lines of two programs may land out of time order: the latest is last.
  if (test.taken == 0 || score.time >= test.last.time) test.last = score;
  if (test.taken == 0 || IsBetter(score, test.best) || (!IsBetter(test.best, score) && score.time < test.best.time))
    test.best = score;
  ++test.taken;
}

// One event of the lesson viewer; false when the course has no such page.
bool ProgressTally::NoteLesson(const RecordEvent& e) {
  const TopicPage where{e.menu, e.item, e.page};
  const std::optional<TopicPage> page = course_.Resolve(where);
  if (!page) return course_.HasPage(where);  // e.g. the keyboard installation
  switch (e.kind) {
    case RecordEventKind::kTopicOpened:
    case RecordEventKind::kTopicResumed:
    case RecordEventKind::kPageShown:
      pages_.insert(Key(*page));
      break;
    case RecordEventKind::kTopicFinished:
      for (const TopicPage& t : course_.TopicsOf(e.menu, e.item)) finished_.insert(TopicKey(t.menu, t.item));
      break;
    case RecordEventKind::kQuestion:
      // The first answer to a question counts; an empty one is no answer.
      if (e.result != QuestionResult::kEmpty)
        first_answers_.emplace(Key(*page), e.result == QuestionResult::kRight && e.tries == 1);
      break;
    default:
      break;
  }
  return true;
}

namespace {

// The counts of one topic, from what was seen: the work grows with what the
// record holds, not with the course's pages (a class report counts many
// learners over the same course).
struct TopicCounts {
  int read = 0;
  int answered = 0;
  int right_first = 0;
};

Figures MenuFigures(const CourseMenu& menu, const std::unordered_map<long long, TopicCounts>& counts,
                    const std::unordered_set<long long>& finished) {
  Figures f;
  for (const CourseTopic& t : menu.topics) {
    f.pages += t.pages;
    ++f.topics;
    const long long topic = TopicKey(menu.menu, t.item);
    const auto c = counts.find(topic);
    const TopicCounts seen = c == counts.end() ? TopicCounts{} : c->second;
    f.pages_read += seen.read;
    f.answered += seen.answered;
    f.right_first += seen.right_first;
    // Paged past its end, or every page read: inside "All topics in
    // sequence" a topic is finished long before the sequence is.
    if (finished.count(topic) || (t.pages > 0 && seen.read == t.pages)) ++f.topics_finished;
  }
  return f;
}

}  // namespace

LearnerProgress ProgressTally::Result() const {
  LearnerProgress progress = progress_;
  // Every page kept is a page of the course (Resolve said so).
  std::unordered_map<long long, TopicCounts> counts;
  for (const long long page : pages_) ++counts[page / kPageSpan * kPageSpan].read;
  for (const auto& [page, right] : first_answers_) {
    TopicCounts& c = counts[page / kPageSpan * kPageSpan];
    ++c.answered;
    if (right) ++c.right_first;
  }
  for (const CourseArea& area : course_.areas()) {
    AreaProgress a;
    a.name = area.name;
    for (const CourseMenu& menu : area.menus) {
      const MenuProgress m{menu.menu, MenuFigures(menu, counts, finished_)};
      a.figures += m.figures;
      a.menus.push_back(m);
    }
    progress.areas.push_back(std::move(a));
  }
  return progress;
}

LearnerProgress TallyProgress(const RecordContents& record, const CourseMap& course) {
  ProgressTally tally(course);
  for (const RecordEvent& e : record.events) tally.Event(e);
  for (int i = 0; i < record.damaged_lines; ++i) tally.Damaged();
  return tally.Result();
}

}  // namespace vx::progress
