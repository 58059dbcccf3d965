#include "lesson/topic_navigation.h"

#include <cstdint>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "glossary/glossary_browser.h"
#include "lesson/page_header.h"
#include "lesson/page_renderer.h"
#include "menus/dialogs.h"
#include "shell/main_sequence.h"
#include "shell/session_file.h"

namespace vx {
namespace {

constexpr int16_t kMaxPages = kPageHistorySize - 1;  // entry 0 is unused
constexpr int32_t kOverPreviousPage = 640;           // PgUp: drawn over the page before
constexpr int32_t kResumeOverBase = 640;             // resume: needs its base page
constexpr int32_t kResumeBaseBelow = 600;            // resume: a base page starts above this

// An index page count beyond the history's room is cut to what it holds.
int16_t BoundedPageCount(int count) {
  if (count < 0) return 0;
  return static_cast<int16_t>(count > kMaxPages ? kMaxPages : count);
}

// A clear offset as the 16-bit screen limit of a base page, without wrapping.
int16_t AsScreenLimit(int32_t offset) {
  return static_cast<int16_t>(offset < INT16_MIN ? INT16_MIN : offset > INT16_MAX ? INT16_MAX : offset);
}

int32_t StartOffsetOf(Tutor& tutor, int page) {
  return ReadPageHeaderAt(tutor.lesson, tutor.page_history[page]).start;
}

void ShowPage(Tutor& tutor, int page, int16_t screen_limit, RenderMode mode) {
  if (mode == RenderMode::kFull) tutor.record.PageShown(page);
  RenderPage(tutor, tutor.page_history[page], static_cast<int16_t>(page), screen_limit, mode);
}

void ResumeWalk(Tutor& tutor) {
  const int16_t p = tutor.current_page;
  if (p == 1 || StartOffsetOf(tutor, p) <= kResumeOverBase) {
    ShowPage(tutor, p, kFullScreenLimit, RenderMode::kFull);
    return;
  }
  do {
    --tutor.current_page;
  } while (tutor.current_page > 1 && StartOffsetOf(tutor, tutor.current_page) >= kResumeBaseBelow);
  ShowPage(tutor, tutor.current_page, kResumeBaseLimit, RenderMode::kBase);
  tutor.current_page = p;
  ShowPage(tutor, p, kFullScreenLimit, RenderMode::kFull);
}

void PageUp(Tutor& tutor) {
  const int16_t p = tutor.current_page;
  const int16_t previous = static_cast<int16_t>(p - 1);
  if (StartOffsetOf(tutor, p) < kOverPreviousPage) {
    // The page on screen started a fresh screen: rebuild the top of the
    // previous page's screen from its base page first.
    const int32_t clear = ReadPageHeaderAt(tutor.lesson, tutor.page_history[previous]).clear;
    tutor.current_page = previous;
    while (tutor.current_page > 1 && StartOffsetOf(tutor, tutor.current_page) >= kOverPreviousPage)
      --tutor.current_page;
    if (tutor.current_page != previous)
      ShowPage(tutor, tutor.current_page, AsScreenLimit(clear), RenderMode::kBase);
  }
  tutor.current_page = previous;
  ShowPage(tutor, previous, kFullScreenLimit, RenderMode::kFull);
}

// True when the learner has left the topic.
bool PageDown(Tutor& tutor) {
  if (tutor.current_page >= tutor.topic_pages) {
    tutor.record.TopicFinished();
    return true;
  }
  ++tutor.current_page;
  tutor.page_history[tutor.current_page] = tutor.lesson.Tell();
  ShowPage(tutor, tutor.current_page, kFullScreenLimit, RenderMode::kFull);
  return false;
}

int NextKey(Tutor& tutor) {
  if (tutor.pending_key_set) {
    tutor.pending_key_set = false;
    return tutor.pending_key;
  }
  const int key = tutor.con.ReadKey();
  return key == key::kEnter ? key::kPgDn : key;
}

void KeyLoop(Tutor& tutor) {
  for (;;) {
    switch (NextKey(tutor)) {
      case key::kEsc:
        tutor.sequence_aborted = 1;
        SaveSession(tutor);
        return;
      case key::kF1:
        BrowseGlossary(tutor);
        DrawPageHelp(tutor.con, tutor.colors);
        break;
      case key::kF10:
        if (QuitDialog(tutor.con, tutor.colors) == 1) {
          SaveSession(tutor);
          ExitProgram(tutor, 0);
        }
        break;
      case key::kPgUp:
        if (tutor.current_page > 1) PageUp(tutor);
        break;
      case key::kPgDn:
        if (PageDown(tutor)) return;
        break;
      default:
        break;
    }
  }
}

// The page loop: a resumed topic first rebuilds its screen, then the keys.
void PageLoop(Tutor& tutor) {
  if (tutor.resume_marker) {
    tutor.resume_marker = 0;
    ResumeWalk(tutor);
  }
  KeyLoop(tutor);
}

}  // namespace

void StartTopic(Tutor& tutor, int menu, int item) {
  if (menu < 0 || menu >= kMenuCount || item < 0 || item >= kMaxItems) return;
  const int16_t pages = BoundedPageCount(tutor.tables.topic_page_counts[menu][item]);
  // A topic without pages has nothing to show: the menu stays.
  if (pages == 0) return;
  DrawPageHelp(tutor.con, tutor.colors);
  tutor.topic_pages = pages;
  tutor.current_page = 1;
  tutor.page_history[1] = tutor.tables.topic_offsets[menu][item];
  tutor.record.TopicOpened(menu, item + 1);
  ShowPage(tutor, 1, kFullScreenLimit, RenderMode::kFull);
  PageLoop(tutor);
}

void ResumeTopic(Tutor& tutor) {
  // A session that names no page within the history has no topic to reopen.
  tutor.topic_pages = BoundedPageCount(tutor.topic_pages);
  if (tutor.current_page < 1 || tutor.current_page > kMaxPages || tutor.topic_pages == 0) return;
  if (tutor.current_page > tutor.topic_pages) tutor.current_page = tutor.topic_pages;
  DrawPageHelp(tutor.con, tutor.colors);
  tutor.record.TopicResumed(tutor.current_menu, tutor.selections[tutor.current_menu], tutor.current_page);
  tutor.resume_marker = 1;
  PageLoop(tutor);
}

}  // namespace vx
