#pragma once
// Notices: a box that tells the learner something and goes on by itself. Every
// notice is shown the same way: a beep where it reports a failure, the box,
// then 25 ticks (about 1.4 seconds). The box stays on screen for what follows
// to draw over.
#include <initializer_list>

#include "console/color_scheme.h"
#include "console/console.h"

namespace vx {

enum class NoticeBeep { kNo, kYes };

// The box's top-left corner at screen offset `top`; each line `inner_width`
// characters (see DrawBox).
void ShowNotice(Console& con, int top, int inner_width, std::initializer_list<const char*> lines, int attr,
                NoticeBeep beep);

// The two files the tutor writes in the learner's folder.
enum class SavedFile { kSession, kColors };

// "Error writing VXTUTOR.DEF" (or .COL), with a beep, in the notice place.
void WriteErrorNotice(Console& con, const ColorScheme& colors, SavedFile which);

}  // namespace vx
