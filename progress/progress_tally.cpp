#include "progress/progress_tally.h"

#include <map>
#include <optional>
#include <set>

namespace vx::progress {
namespace {

constexpr const char* kTestNames[] = {"HARDWARE", "DOS", "SOFTWARE"};

struct Seen {
  std::set<TopicPage> pages;
  std::set<TopicPage> finished;                // page unused (0)
  std::map<TopicPage, bool> first_answers;     // question page: right at the first try
};

TopicPage TopicKey(int menu, int item) { return {menu, item, 0}; }

bool IsBetter(const Score& a, const Score& b) { return a.right * b.total > b.right * a.total; }

void NoteTest(const RecordEvent& e, std::vector<TestProgress>* tests) {
  TestProgress* test = nullptr;
  for (TestProgress& t : *tests)
    if (t.name == e.test) test = &t;
  if (test == nullptr) {
    tests->push_back(TestProgress{e.test, 0, {}, {}});
    test = &tests->back();
  }
  const Score score{e.right, e.total, e.time};
  // Lines of two programs may land out of time order: the latest is last.
  if (test->taken == 0 || score.time >= test->last.time) test->last = score;
  if (test->taken == 0 || IsBetter(score, test->best) ||
      (!IsBetter(test->best, score) && score.time < test->best.time))
    test->best = score;
  ++test->taken;
}

// One event of the lesson viewer; false when the course has no such page.
bool NoteLesson(const RecordEvent& e, const CourseMap& course, Seen* seen) {
  const TopicPage where{e.menu, e.item, e.page};
  const std::optional<TopicPage> page = course.Resolve(where);
  if (!page) return course.HasPage(where);  // e.g. the keyboard installation
  switch (e.kind) {
    case RecordEventKind::kTopicOpened:
    case RecordEventKind::kTopicResumed:
    case RecordEventKind::kPageShown:
      seen->pages.insert(*page);
      break;
    case RecordEventKind::kTopicFinished:
      for (const TopicPage& t : course.TopicsOf(e.menu, e.item)) seen->finished.insert(TopicKey(t.menu, t.item));
      break;
    case RecordEventKind::kQuestion:
      // The first answer to a question counts; an empty one is no answer.
      if (e.result != QuestionResult::kEmpty)
        seen->first_answers.emplace(*page, e.result == QuestionResult::kRight && e.tries == 1);
      break;
    default:
      break;
  }
  return true;
}

Figures MenuFigures(const CourseMenu& menu, const Seen& seen) {
  Figures f;
  for (const CourseTopic& t : menu.topics) {
    f.pages += t.pages;
    ++f.topics;
    int read = 0;
    for (int p = 1; p <= t.pages; ++p) {
      const TopicPage page{menu.menu, t.item, p};
      if (seen.pages.count(page)) ++read;
      const auto answer = seen.first_answers.find(page);
      if (answer != seen.first_answers.end()) {
        ++f.answered;
        if (answer->second) ++f.right_first;
      }
    }
    f.pages_read += read;
    // Paged past its end, or every page read: inside "All topics in
    // sequence" a topic is finished long before the sequence is.
    if (seen.finished.count(TopicKey(menu.menu, t.item)) || (t.pages > 0 && read == t.pages)) ++f.topics_finished;
  }
  return f;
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

LearnerProgress TallyProgress(const RecordContents& record, const CourseMap& course) {
  LearnerProgress progress;
  progress.events = static_cast<int>(record.events.size());
  progress.damaged_lines = record.damaged_lines;
  for (const char* name : kTestNames) progress.tests.push_back(TestProgress{name, 0, {}, {}});

  Seen seen;
  for (const RecordEvent& e : record.events) {
    if (e.kind == RecordEventKind::kTest) {
      NoteTest(e, &progress.tests);
      continue;
    }
    if (e.kind == RecordEventKind::kKeyboard) progress.keyboard_variant = e.variant;
    if (!NoteLesson(e, course, &seen)) ++progress.outside_course;
  }
  for (const CourseArea& area : course.areas()) {
    AreaProgress a;
    a.name = area.name;
    for (const CourseMenu& menu : area.menus) {
      const MenuProgress m{menu.menu, MenuFigures(menu, seen)};
      a.figures += m.figures;
      a.menus.push_back(m);
    }
    progress.areas.push_back(std::move(a));
  }
  return progress;
}

}  // namespace vx::progress
