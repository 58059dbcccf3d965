#pragma once
// The session file: the learner's place saved whole and read back. Nothing
// here draws; a save that fails says so, and the caller shows the notice.
#include "console/notice.h"
#include "state/course_files.h"
#include "formats/menu_state.h"
#include "formats/open_topic.h"

namespace vx {

// Writes the record of the menus and the open topic. False when it could not
// be written (or the file was already given up); the file is then no longer
// written for the rest of the run.
bool SaveSession(CourseFiles& files, const MenuState& menus, const OpenTopic& topic);
// Reads the session record and applies it. True when it names a topic to
// reopen (the caller reopens it with ResumeTopic); false when there is no
// record, it is damaged, or it names no topic.
bool ResumeSession(CourseFiles& files, MenuState& menus, OpenTopic& topic);
// Stops writing the file for the rest of the run. The session file is closed
// but stays: it still holds the last place that was saved.
void StopSaving(CourseFiles& files, SavedFile which);

}  // namespace vx
