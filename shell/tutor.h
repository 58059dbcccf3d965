#pragma once
// The state of one run of the tutor. Every operation takes the Tutor it works
// on; there is no other global state, so tests can run the program many
// times in one process.
#include <cstdint>
#include <string>

#include "console/color_scheme.h"
#include "console/console.h"
#include "data/learner_record.h"
#include "shell/data_file.h"

namespace vx {

constexpr int kMenuCount = 18;
constexpr int kMaxItems = 18;
constexpr int kGlossaryTermCount = 266;
constexpr int kPageHistorySize = 275;  // entry 0 unused: at most 274 pages

// What the index file holds.
struct TopicTables {
  int32_t topic_offsets[kMenuCount][kMaxItems] = {};
  int16_t topic_page_counts[kMenuCount][kMaxItems] = {};
  int32_t glossary_offsets[kGlossaryTermCount] = {};
  int32_t opening_screen_offsets[2] = {};
};

enum class PageKind { kPlain, kQuestion, kKeyboard };

struct Tutor {
  explicit Tutor(Console& console) : con(console) {
    for (auto& s : selections) s = 1;
  }
  Tutor(const Tutor&) = delete;
  Tutor& operator=(const Tutor&) = delete;

  Console& con;
  ColorScheme colors;
  int start_attribute = 7;
  int monochrome_display = 0;

  // Data files (opened by LoadDataFiles).
  TopicTables tables;
  LessonStream lesson;
  std::string lesson_path;
  DataFile session_file;
  DataFile color_file;
  int session_file_disabled = 0;
  int color_file_disabled = 0;
  int color_file_new = 0;

  // Menus: the menu on screen and every menu's 1-based current selection.
  int current_menu = 0;
  int8_t selections[kMenuCount];

  // The open topic.
  int16_t current_page = 0;
  int16_t topic_pages = 0;
  int32_t page_history[kPageHistorySize] = {};
  int sequence_aborted = 0;
  int resume_marker = 0;

  // Handed from the page renderer to the page loop as its next key.
  bool pending_key_set = false;
  int pending_key = 0;

  // Question state of the page renderer.
  char answer_lines[16][80] = {};
  int answer_row = 0;
  int answer_column = 0;
  int answer_count = 0;
  PageKind page_kind = PageKind::kPlain;
  char typed_answer[80] = {};

  // What the learner did, appended to the learner's record.
  LearnerRecord record;
};

}  // namespace vx
