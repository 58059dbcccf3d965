#pragma once
#include "state/tutor.h"

namespace vx {

// The colour a setup screen sets, numbered as the items of Configure Colors.
enum class ColorRole { kText = 1, kSelection, kCursor, kGlossary };
constexpr ColorRole kColorRoles[] = {ColorRole::kText, ColorRole::kSelection, ColorRole::kCursor,
                                     ColorRole::kGlossary};

void ColorSetup(Tutor& tutor, ColorRole role);
void MonochromeNotice(Console& con, const ColorScheme& colors);
void RecolorScreen(Console& con, int new_value, int old_value, ColorRole role);
void SaveColors(Tutor& tutor);

}  // namespace vx
