#include "tools/vxlesson/lint_page_fill.h"

namespace vx::vxlesson {

namespace {

int FirstText(const std::string& cells) {
  const size_t at = cells.find_first_not_of(' ');
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

}  // namespace

void LintPageFill(const PageView& page, LintFindings* findings) {
  int text_rows = 0;
  for (const ViewRow& row : page.rows()) {
    const int first = FirstText(row.cells);
    if (first < 0) continue;
    ++text_rows;
    // The keyboard page shows no label.
    if (row.screen_row == kLastPageRow && page.page().type != PageType::kKeyboard)
      findings->push_back(LintFinding{page.page().file, row.line, page.ColumnOf(row.screen_row, first),
                                      "text on screen row 22, against the page label: end the "
                                      "page by row 21"});
  }
  // A question or keyboard page that continues a screen adds its field; only
  // plain continuations have to carry content of their own.
  if (page.page().continue_row != 0 && page.page().type == PageType::kPlain &&
      text_rows < kMinContinuationLines)
    findings->push_back(LintFinding{
        page.page().file, page.page().line, 1,
        "continuation page adds only " + std::to_string(text_rows) + (text_rows == 1 ? " line" : " lines") +
            ": give it at least " + std::to_string(kMinContinuationLines) +
            ", or put its text on the page before"});
}

}  // namespace vx::vxlesson
