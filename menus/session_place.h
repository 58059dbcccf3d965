#pragma once
// The learner's place as the session file keeps it: the menus' state and the
// open topic, converted to and from the session record.
#include <string>

#include "formats/session_record.h"
#include "lesson/open_topic.h"
#include "menus/menu_state.h"
#include "state/course_files.h"

namespace vx {

SessionRecord SessionRecordOf(const MenuState& menus, const OpenTopic& topic);
// Stores a record that ReadSession accepted: a -1 selection keeps the menu's
// own; a record without a topic leaves the menu on screen and the topic alone.
void ApplySession(const SessionRecord& record, MenuState& menus, OpenTopic& topic);
// The session record's bytes for this place.
std::string FormatSession(const MenuState& menus, const OpenTopic& topic);

// Writes the record of the menus and the open topic. False when it could not
// be written (or the file was already given up); the file is then no longer
// written for the rest of the run.
bool SaveSession(CourseFiles& files, const MenuState& menus, const OpenTopic& topic);
// Reads the session record and applies it. True when it names a topic to
// reopen (the caller reopens it with ReopenTopic); false when there is no
// record, it is damaged, or it names no topic.
bool ResumeSession(CourseFiles& files, MenuState& menus, OpenTopic& topic);

}  // namespace vx
