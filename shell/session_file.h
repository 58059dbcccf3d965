#pragma once
#include "shell/tutor.h"

namespace vx {

void SaveSession(Tutor& tutor);
void ResumeSession(Tutor& tutor);
// which: 1 the colour file, 0 the session file.
void WriteErrorNotice(Tutor& tutor, int which);

}  // namespace vx
