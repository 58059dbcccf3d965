#include "menus/color_setup.h"

// Placeholder until colour configuration is built.
namespace vx {
void ColorSetup(Tutor&, int) {}
void MonochromeNotice(Tutor&) {}
void RecolorScreen(Tutor&, int, int, int) {}
void SaveColors(Tutor&) {}
}  // namespace vx
