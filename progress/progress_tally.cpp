#include "progress/progress_tally.h"

#include <optional>

namespace vx::progress {
namespace {

constexpr const char* kTestNames[] = {"HARDWARE", "DOS", "SOFTWARE"};

long long Key(const TopicPage& t) { return (static_cast<long long>(t.menu) * 32 + t.item) * 100000 + t.page; }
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

Figures ProgressTally::MenuFigures(const CourseMenu& menu) const {
  Figures f;
  for (const CourseTopic& t : menu.topics) {
    f.pages += t.pages;
    ++f.topics;
    int read = 0;
    for (int p = 1; p <= t.pages; ++p) {
      const long long page = Key({menu.menu, t.item, p});
      if (pages_.count(page)) ++read;
      const auto answer = first_answers_.find(page);
      if (answer != first_answers_.end()) {
        ++f.answered;
        if (answer->second) ++f.right_first;
      }
    }
    f.pages_read += read;
    // Paged past its end, or every page read: inside "All topics in
    // sequence" a topic is finished long before the sequence is.
    if (finished_.count(TopicKey(menu.menu, t.item)) || (t.pages > 0 && read == t.pages)) ++f.topics_finished;
  }
  return f;
}

LearnerProgress ProgressTally::Result() const {
  LearnerProgress progress = progress_;
  for (const CourseArea& area : course_.areas()) {
    AreaProgress a;
    a.name = area.name;
    for (const CourseMenu& menu : area.menus) {
      const MenuProgress m{menu.menu, MenuFigures(menu)};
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
