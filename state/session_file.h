#pragma once
// The session file: the learner's place saved whole and read back. Nothing
// here draws; a save that fails says so, and the caller shows the notice.
#include "console/notice.h"
#include "formats/session_record.h"
#include "state/course_files.h"

namespace vx {

// Replaces the file with the record. False when it could not be written (or
// the file was already given up); the file is then no longer written for
// the rest of the run.
bool WriteSessionFile(CourseFiles& files, const SessionRecord& record);
// Reads the record from the start of the file. False when the file was
// given up, or holds no record or a damaged one.
bool ReadSessionFile(CourseFiles& files, SessionRecord* record);
// Stops writing the file for the rest of the run. The session file is closed
// but stays: it still holds the last place that was saved.
void StopSaving(CourseFiles& files, SavedFile which);

}  // namespace vx
