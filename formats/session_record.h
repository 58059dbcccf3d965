#pragma once
// The session file's record: 18 selections, the page count, the menu, the
// item and the page count of the topic, then the history of pages viewed,
// each a decimal number followed by one blank.
#include <string>
#include <string_view>

#include "files/data_file.h"
#include "formats/topic_tables.h"

namespace vx {

// The record as plain values; the menus and the page loop keep their own
// state and convert (menus/session_place).
struct SessionRecord {
  // A -1 among the selections keeps that menu's own selection.
  int selections[kMenuCount] = {};
  bool has_topic = false;
  int current_page = 0;
  int current_menu = 0;
  int topic_pages = 0;
  int32_t page_history[kPageHistorySize] = {};
};

// The record's bytes. A menu outside 0 to 17 or a page outside 0 to 274 is
// written as "no topic" (page count 0) rather than read past the history or
// the menu table; has_topic is the decoder's and is not consulted.
std::string EncodeSession(const SessionRecord& record);

// Reads the record at the file's position. False when it is damaged: a value
// missing or not a number, a selection outside its menu, a menu outside 0 to
// 17, a page count outside 1 to 274 or above the topic's pages, a history
// offset outside the lesson file (lesson_size bytes). A -1 in any of the
// first 19 values is the file's mark for "no topic", not damage.
bool DecodeSession(std::string_view bytes, int32_t lesson_size, SessionRecord* record);
// The same over the file from its position, read in one read.
bool ReadSession(DataFile& file, int32_t lesson_size, SessionRecord* record);

}  // namespace vx
