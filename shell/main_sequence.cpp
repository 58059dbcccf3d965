#include "shell/main_sequence.h"

#include <cstdlib>

// Placeholder until the main sequence is built.
namespace vx {
void RunTutor(Tutor& tutor) { ExitProgram(tutor, 0); }
void ExitProgram(Tutor& tutor, int reason) {
  tutor.con.platform().Exit(reason == 0 ? 0 : 1);
  std::abort();
}
bool CriticalErrorPrompt(Tutor&, bool, int) { return false; }
}  // namespace vx
