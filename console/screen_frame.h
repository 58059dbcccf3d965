#pragma once
// The fixed frame: title bar on rows 0 and 1, a help line on rows 23 and 24.
#include "console/color_scheme.h"
#include "console/console.h"
#include "console/shared_keys.h"

namespace vx {

// The help lines of the tutor and of VX TEST, one table for both.
enum class HelpLineId {
  kMenu, kPage, kOpening1, kOpening2, kGlossary, kColorSetup,
  kTestSelection, kTestChoice, kTestTyped, kTestResult, kTestMessage,
};

// Row 24 (key names in the cursor colour) and the rule on row 23.
void DrawHelpLine(Console& con, const ColorScheme& colors, HelpLineId id);

// Whether the line shows the name of `key`.
bool HelpLineNames(HelpLineId id, int key);
// The shared keys a screen showing this line takes: F1 and F10 where the line
// names them, unless its row says the screen ignores them.
SharedKeyScope SharedKeysOf(HelpLineId id, KeyPlace place);

void DrawTitleBar(Console& con, const ColorScheme& colors);
void DrawMenuHelp(Console& con, const ColorScheme& colors);
void DrawPageHelp(Console& con, const ColorScheme& colors);
void DrawOpeningHelp1(Console& con, const ColorScheme& colors);
void DrawOpeningHelp2(Console& con, const ColorScheme& colors);
void DrawGlossaryHelp(Console& con, const ColorScheme& colors);

}  // namespace vx
