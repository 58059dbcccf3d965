#pragma once
// Reading topic sources (topics/*.txt): @topic, @variant, @page, @stop,
// @answer and the page rows.
#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/diagnostics.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

// Adds the topics and variants of one file to the course.
void ParseTopicFile(const SourceText& text, Course* course, Diagnostics& diags);

}  // namespace vx::vxlesson
