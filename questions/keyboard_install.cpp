#include "questions/keyboard_install.h"

// Placeholder until the keyboard installation is built.
namespace vx {
int CopyLessonBlock(const std::string&, int32_t, int32_t, int32_t) { return -1; }
bool RunKeyboardStep(Tutor& tutor) {
  tutor.pending_key_set = true;
  tutor.pending_key = 209;
  return false;
}
}  // namespace vx
