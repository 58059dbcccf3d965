#include "console/screen_frame.h"

// Placeholder until the frame is drawn for real.
namespace vx {
void DrawTitleBar(Console&, const ColorScheme&) {}
void DrawMenuHelp(Console&, const ColorScheme&) {}
void DrawPageHelp(Console&, const ColorScheme&) {}
void DrawOpeningHelp1(Console&, const ColorScheme&) {}
void DrawOpeningHelp2(Console&, const ColorScheme&) {}
void DrawGlossaryHelp(Console&, const ColorScheme&) {}
}  // namespace vx
