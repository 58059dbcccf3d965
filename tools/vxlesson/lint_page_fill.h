#pragma once
// How much a page fills the screen: text down on the page label's row, and
// continuation pages that add next to nothing.
#include "tools/vxlesson/lint_findings.h"
#include "tools/vxlesson/lint_page_view.h"

namespace vx::vxlesson {

constexpr int kMinContinuationLines = 3;

void LintPageFill(const PageView& page, LintFindings* findings);

}  // namespace vx::vxlesson
