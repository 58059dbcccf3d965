#include "lesson/topic_navigation.h"

#include <cstdint>
#include <optional>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "formats/page_header.h"
#include "lesson/page_renderer.h"

namespace vx {
namespace {

constexpr int16_t kMaxPages = kPageHistorySize - 1;  // entry 0 is unused
// Start offsets (row 4, column 0 and row 3, column 60) that tell a page
// drawn over the page before it from one that starts a fresh screen.
constexpr int32_t kOverPreviousPage = Offset(4, 0);   // PgUp: drawn over the page before
constexpr int32_t kResumeOverBase = Offset(4, 0);     // resume: needs its base page
constexpr int32_t kResumeBaseBelow = Offset(3, 60);   // resume: a base page starts above this

// An index page count beyond the history's room is cut to what it holds.
int16_t BoundedPageCount(int count) {
  if (count < 0) return 0;
  return static_cast<int16_t>(count > kMaxPages ? kMaxPages : count);
}

// A clear offset as the 16-bit screen limit of a base page, without wrapping.
int16_t AsScreenLimit(int32_t offset) {
  return static_cast<int16_t>(offset < INT16_MIN ? INT16_MIN : offset > INT16_MAX ? INT16_MAX : offset);
}

int32_t StartOffsetOf(const TopicContext& t, int page) {
  return ReadPageHeaderAt(t.files.lesson, t.topic.page_history[page]).start;
}

// The key a question or keyboard page handed back, if any (PendingKey).
using PendingKey = std::optional<int>;

PendingKey ShowPage(const TopicContext& t, int page, int16_t screen_limit, RenderMode mode) {
  if (mode == RenderMode::kFull) t.record.PageShown(page);
  return RenderPage(t, t.topic.page_history[page], static_cast<int16_t>(page), screen_limit, mode);
}

// A key the base page's question handed back stands unless the page drawn in
// full over it hands back one of its own.
PendingKey Either(const PendingKey& full, const PendingKey& base) { return full.has_value() ? full : base; }

PendingKey ResumeWalk(const TopicContext& t) {
  OpenTopic& topic = t.topic;
  const int16_t p = topic.current_page;
  if (p == 1 || StartOffsetOf(t, p) <= kResumeOverBase)
    return ShowPage(t, p, kFullScreenLimit, RenderMode::kFull);
  do {
    --topic.current_page;
  } while (topic.current_page > 1 && StartOffsetOf(t, topic.current_page) >= kResumeBaseBelow);
  const PendingKey base = ShowPage(t, topic.current_page, kResumeBaseLimit, RenderMode::kBase);
  topic.current_page = p;
  return Either(ShowPage(t, p, kFullScreenLimit, RenderMode::kFull), base);
}

PendingKey PageUp(const TopicContext& t) {
  OpenTopic& topic = t.topic;
  const int16_t p = topic.current_page;
  const int16_t previous = static_cast<int16_t>(p - 1);
  PendingKey base;
  if (StartOffsetOf(t, p) < kOverPreviousPage) {
    // The page on screen started a fresh screen: rebuild the top of the
    // previous page's screen from its base page first.
    const int32_t clear = ReadPageHeaderAt(t.files.lesson, topic.page_history[previous]).clear;
    topic.current_page = previous;
    while (topic.current_page > 1 && StartOffsetOf(t, topic.current_page) >= kOverPreviousPage)
      --topic.current_page;
    if (topic.current_page != previous)
      base = ShowPage(t, topic.current_page, AsScreenLimit(clear), RenderMode::kBase);
  }
  topic.current_page = previous;
  return Either(ShowPage(t, previous, kFullScreenLimit, RenderMode::kFull), base);
}

struct PageDownResult {
  bool left = false;  // paged past the last page: the topic is finished
  PendingKey next_key;
};

PageDownResult PageDown(const TopicContext& t) {
  OpenTopic& topic = t.topic;
  if (topic.current_page >= topic.topic_pages) {
    t.record.TopicFinished();
    return {true, std::nullopt};
  }
  ++topic.current_page;
  topic.page_history[topic.current_page] = t.files.lesson.Tell();
  return {false, ShowPage(t, topic.current_page, kFullScreenLimit, RenderMode::kFull)};
}

// The key the page loop takes next: one a page handed back, else the
// keyboard's (Enter goes on as PgDn). F1 and F10 are taken while the loop
// reads; F1 leaves the glossary's help line behind, so the page's comes back.
// Kept as a flag and a key rather than an optional, which GCC 12's Release
// build warns about here without cause.
class KeySource {
 public:
  explicit KeySource(const TopicContext& t) : con_(t.con), shared_(SharedKeysOf(HelpLineId::kPage, KeyPlace::kTopic)) {
    shared_.after = [&t](int key) {
      if (key == key::kF1) DrawPageHelp(t.con, t.colors);
    };
  }
  void HandBack(const PendingKey& key) {
    handed_ = key.has_value();
    key_ = key.value_or(0);
  }
  int Next() {
    if (handed_) {
      handed_ = false;
      return key_;
    }
    const SharedKeysLive live(con_, shared_);
    const int key = con_.ReadKey();
    return key == key::kEnter ? key::kPgDn : key;
  }

 private:
  Console& con_;
  SharedKeyScope shared_;
  bool handed_ = false;
  int key_ = 0;
};

TopicEnd KeyLoop(const TopicContext& t, const PendingKey& first) {
  KeySource keys(t);
  keys.HandBack(first);
  for (;;) {
    const int key = keys.Next();
    switch (key) {
      case key::kEsc:
        t.save_place();
        return TopicEnd::kAborted;
      case key::kPgUp:
        if (t.topic.current_page > 1) keys.HandBack(PageUp(t));
        break;
      case key::kPgDn: {
        const PageDownResult down = PageDown(t);
        if (down.left) return TopicEnd::kFinished;
        keys.HandBack(down.next_key);
        break;
      }
      default:
        break;
    }
  }
}

// Marks the topic open for as long as its pages are on screen.
class TopicOnScreen {
 public:
  explicit TopicOnScreen(OpenTopic& topic) : topic_(topic) { ++topic_.on_screen; }
  ~TopicOnScreen() { --topic_.on_screen; }
  TopicOnScreen(const TopicOnScreen&) = delete;
  TopicOnScreen& operator=(const TopicOnScreen&) = delete;

 private:
  OpenTopic& topic_;
};

}  // namespace

TopicEnd StartTopic(const TopicContext& t, int menu, int item) {
  if (menu < 0 || menu >= kMenuCount || item < 0 || item >= kMaxItems) return TopicEnd::kNoPages;
  const int16_t pages = BoundedPageCount(t.files.tables.topic_page_counts[menu][item]);
  // A topic without pages has nothing to show: the menu stays.
  if (pages == 0) return TopicEnd::kNoPages;
  const TopicOnScreen on_screen(t.topic);
  DrawPageHelp(t.con, t.colors);
  OpenTopic& topic = t.topic;
  topic.topic_pages = pages;
  topic.current_page = 1;
  topic.page_history[1] = t.files.tables.topic_offsets[menu][item];
  t.record.TopicOpened(menu, item + 1);
  return KeyLoop(t, ShowPage(t, 1, kFullScreenLimit, RenderMode::kFull));
}

TopicEnd ResumeTopic(const TopicContext& t, int menu, int selection) {
  OpenTopic& topic = t.topic;
  // A session that names no page within the history has no topic to reopen.
  topic.topic_pages = BoundedPageCount(topic.topic_pages);
  if (topic.current_page < 1 || topic.current_page > kMaxPages || topic.topic_pages == 0)
    return TopicEnd::kNoPages;
  if (topic.current_page > topic.topic_pages) topic.current_page = topic.topic_pages;
  const TopicOnScreen on_screen(topic);
  DrawPageHelp(t.con, t.colors);
  t.record.TopicResumed(menu, selection, topic.current_page);
  // A resumed topic first rebuilds its screen, then reads the keys.
  return KeyLoop(t, ResumeWalk(t));
}

}  // namespace vx
