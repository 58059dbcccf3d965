#pragma once
#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"
#include "questions/page_question.h"
#include "questions/page_step.h"
#include "state/course_files.h"

namespace vx {

// The notice that the keyboard lesson was not changed.
void KeyboardNotInstalledNotice(Console& con, const ColorScheme& colors);

// The renderer's keyboard step on a keyboard page whose rows are drawn: says
// whether to start over or which key the page loop takes next.
// It copies the chosen variant inside the lesson file and notes the choice
// in the learner's record.
PageStep RunKeyboardStep(Console& con, const ColorScheme& colors, CourseFiles& files, PageQuestion& question,
                         LearnerRecord& record);

}  // namespace vx
