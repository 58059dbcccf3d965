#include "menus/test_launch.h"

// Placeholder until the test launch is built.
namespace vx {
int RunTestProgram(Tutor&, int) { return 0; }
}  // namespace vx
