#pragma once
// Box drawings on a page: text that touches or overwrites a border, edges
// and corners that do not meet.
#include "tools/vxlesson/lint_findings.h"
#include "tools/vxlesson/lint_page_view.h"

namespace vx::vxlesson {

void LintBoxes(const PageView& page, LintFindings* findings);

}  // namespace vx::vxlesson
