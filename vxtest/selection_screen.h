#pragma once
// The choice of a test, and the two ways back to the tutor.
#include "console/color_scheme.h"
#include "console/console.h"
#include "vxtest/bank.h"

namespace vx::vxtest {

// The items, in screen order: the three areas, then the two ways out.
enum SelectionItem { kHardware = 0, kDos = 1, kSoftware = 2, kReturnItem = 3, kQuitItem = 4 };

SelectionItem ChooseTest(Console& con, const ColorScheme& colors, const testbank::Banks& banks);

}  // namespace vx::vxtest
