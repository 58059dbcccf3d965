#include "menus/menu_loop.h"

// Placeholder until the menu loop is built.
namespace vx {
int DrawMenu(Tutor&, int, char*) { return 0; }
void MenuLoop(Tutor&) {}
}  // namespace vx
