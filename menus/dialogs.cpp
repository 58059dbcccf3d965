#include "menus/dialogs.h"

// Placeholder until the boxes are built.
namespace vx {
int QuitDialog(Console&, const ColorScheme&) { return 1; }
int ResumeDialog(Console&, const ColorScheme&) { return 0; }
void MissingFileNotice(Console&, const ColorScheme&, int) {}
void NoMemoryNotice(Console&, const ColorScheme&) {}
}  // namespace vx
