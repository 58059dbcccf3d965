#pragma once
#include "data/tutor.h"

namespace vx {

enum class SavedFile { kSession, kColors };

void SaveSession(Tutor& tutor);
// Reads the session record and applies it. True when it names a topic to
// reopen (the caller reopens it with ResumeTopic); false when there is no
// record, it is damaged, or it names no topic.
bool ResumeSession(Tutor& tutor);
// Beeps, shows "Error writing ..." for the file and stops writing it.
void WriteErrorNotice(Tutor& tutor, SavedFile which);

}  // namespace vx
