#pragma once
// Reading glossary.txt: one @term entry for every term of the tutor's list,
// each word-wrapped to the definition pane.
#include <string>

#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/diagnostics.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

constexpr int kPaneColumns = 46;
// Paragraphs are wrapped one column short of the pane, so that a blank column
// stands before the right frame as one stands after the left.
constexpr int kWrapColumns = kPaneColumns - 1;
constexpr int kPaneRows = 17;

// The term's name as authors write it: the list's entry without its filling.
const std::string& TermName(int term);

void ParseGlossary(const SourceText& text, Course* course, Diagnostics& diags);

}  // namespace vx::vxlesson
