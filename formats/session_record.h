#pragma once
// The session file's record: 18 selections, the page count, the menu, the
// item and the page count of the topic, then the history of pages viewed,
// each a decimal number followed by one blank.
#include <string>
#include <string_view>

#include "files/data_file.h"
#include "formats/menu_state.h"
#include "formats/open_topic.h"

namespace vx {

struct SessionRecord {
  // A -1 among the selections keeps that menu's own selection.
  int selections[kMenuCount] = {};
  bool has_topic = false;
  int current_page = 0;
  int current_menu = 0;
  int topic_pages = 0;
  int32_t page_history[kPageHistorySize] = {};
};

std::string FormatSession(const MenuState& menus, const OpenTopic& topic);

// Reads the record at the file's position. False when it is damaged: a value
// missing or not a number, a selection outside its menu, a menu outside 0 to
// 17, a page count outside 1 to 274 or above the topic's pages, a history
// offset outside the lesson file (lesson_size bytes). A -1 in any of the
// first 19 values is the file's mark for "no topic", not damage.
bool DecodeSession(std::string_view bytes, int32_t lesson_size, SessionRecord* record);
// The same over the file from its position, read in one read.
bool ReadSession(DataFile& file, int32_t lesson_size, SessionRecord* record);

// Stores a record that ReadSession accepted.
void ApplySession(const SessionRecord& record, MenuState& menus, OpenTopic& topic);

}  // namespace vx
