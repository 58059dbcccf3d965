#include "shell/session_file.h"

// Placeholder until the session file is built.
namespace vx {
void SaveSession(Tutor&) {}
void ResumeSession(Tutor&) {}
void WriteErrorNotice(Tutor&, int) {}
}  // namespace vx
