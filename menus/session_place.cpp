#include "menus/session_place.h"

#include "state/session_file.h"

namespace vx {

SessionRecord SessionRecordOf(const MenuState& menus, const OpenTopic& topic) {
  SessionRecord record;
  for (int menu = 0; menu < kMenuCount; ++menu) record.selections[menu] = menus.selections[menu];
  record.has_topic = topic.current_page > 0;
  record.current_page = topic.current_page;
  record.current_menu = menus.current_menu;
  record.topic_pages = topic.topic_pages;
  for (int page = 0; page < kPageHistorySize; ++page) record.page_history[page] = topic.page_history[page];
  return record;
}

void ApplySession(const SessionRecord& record, MenuState& menus, OpenTopic& topic) {
  for (int menu = 0; menu < kMenuCount; ++menu)
    if (record.selections[menu] != -1) menus.selections[menu] = static_cast<int8_t>(record.selections[menu]);
  if (!record.has_topic) return;
  menus.current_menu = record.current_menu;
  topic.current_page = static_cast<int16_t>(record.current_page);
  topic.topic_pages = static_cast<int16_t>(record.topic_pages);
  for (int page = 1; page <= record.current_page; ++page) topic.page_history[page] = record.page_history[page];
}

std::string FormatSession(const MenuState& menus, const OpenTopic& topic) {
  return EncodeSession(SessionRecordOf(menus, topic));
}

bool SaveSession(CourseFiles& files, const MenuState& menus, const OpenTopic& topic) {
  return WriteSessionFile(files, SessionRecordOf(menus, topic));
}

bool ResumeSession(CourseFiles& files, MenuState& menus, OpenTopic& topic) {
  SessionRecord record;
  if (!ReadSessionFile(files, &record)) return false;  // damaged: nothing applied
  ApplySession(record, menus, topic);
  return record.has_topic;
}

}  // namespace vx
