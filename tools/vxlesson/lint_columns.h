#pragma once
// Text set out in columns: within a block of rows (no empty row between), a
// column should start in the same cell on every row, and the rows that
// continue a hanging indent should start under the text they continue.
#include <string>
#include <vector>

#include "tools/vxlesson/lint_findings.h"
#include "tools/vxlesson/lint_page_view.h"

namespace vx::vxlesson {

struct ColumnFault {
  size_t row = 0;      // index in the block
  int cell = 0;        // 0-based cell of the text out of line
  int expected = 0;    // the cell the other rows start it at
  bool hanging = false;  // a hanging indent's continuation, not a column
};

// `block` holds one byte a cell (code page 437). Rows that hold line-drawing
// characters are left to the box checks.
std::vector<ColumnFault> FindColumnFaults(const std::vector<std::string>& block);

// "text out of line ...: the rows around it start it 2 cells to the left".
std::string ColumnFaultMessage(const ColumnFault& fault, const char* what);

void LintColumns(const PageView& page, LintFindings* findings);

}  // namespace vx::vxlesson
