#pragma once
#include "console/color_scheme.h"
#include "console/console.h"
#include "state/course_files.h"

namespace vx {

// The colour a setup screen sets, numbered as the items of Configure Colors.
enum class ColorRole { kText = 1, kSelection, kCursor, kGlossary };
constexpr ColorRole kColorRoles[] = {ColorRole::kText, ColorRole::kSelection, ColorRole::kCursor,
                                     ColorRole::kGlossary};

// Sets one role's colour on its instruction screen; Enter keeps it and saves
// the colours in the colour file.
void ColorSetup(Console& con, ColorScheme& colors, CourseFiles& files, ColorRole role);
void MonochromeNotice(Console& con, const ColorScheme& colors);
void RecolorScreen(Console& con, int new_value, int old_value, ColorRole role);
void SaveColors(Console& con, const ColorScheme& colors, CourseFiles& files);

}  // namespace vx
