#include "vxtest/result_screen.h"

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "vxtest/test_frame.h"

namespace vx::vxtest {
namespace {

constexpr int kListRow = 8;
constexpr int kListRows = 14;  // rows 8 to 21; row 22 names the page

// The review as rows: each missed question's first text line, then its
// right answer; a blank row between questions.
std::vector<std::string> ReviewRows(const testbank::Bank& bank, const TestOutcome& outcome) {
  std::vector<std::string> rows;
  for (int index : outcome.missed) {
    const testbank::Question& q = bank.questions[index];
    if (!rows.empty()) rows.emplace_back();
    for (size_t i = 0; i < q.text.size(); ++i) {
      const std::string lead = i == 0 ? std::to_string(index + 1) + ". " : "    ";
      if (!q.text[i].empty()) rows.push_back((lead + q.text[i]).substr(0, 78));
    }
    const std::string right =
        q.typed() ? q.answers[0] : std::string(1, static_cast<char>('A' + q.right)) + ". " + q.choices[q.right];
    rows.push_back(("    Right answer: " + right).substr(0, 78));
  }
  return rows;
}

std::string Score(int right, int total) {
  const int percent = total > 0 ? right * 100 / total : 0;
  return "You answered " + std::to_string(right) + " of " + std::to_string(total) +
         " questions right (" + std::to_string(percent) + "%).";
}

void DrawPage(Console& con, const ColorScheme& colors, const std::vector<std::string>& rows, int page,
              int pages) {
  con.ClearWindow(kListRow, 0, 22, kColumns, colors.text);
  for (int i = 0; i < kListRows; ++i) {
    const size_t r = static_cast<size_t>(page * kListRows + i);
    if (r < rows.size()) con.PutText(Offset(kListRow + i, 2), rows[r].c_str(), colors.text);
  }
  if (pages > 1) {
    const std::string label = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
    con.PutText(Offset(22, 78 - static_cast<int>(label.size())), label.c_str(), colors.selection);
  }
}

}  // namespace

int ShowResult(Console& con, const ColorScheme& colors, int area, const testbank::Bank& bank,
               const TestOutcome& outcome) {
  ClearContent(con, colors);
  DrawTestHelp(con, colors, Help::kResult);
  const int total = static_cast<int>(bank.questions.size());
  con.PutText(Offset(3, 2), (std::string(testbank::kAreaNames[area]) + " TEST: RESULT").c_str(),
              colors.selection);
  con.PutText(Offset(5, 2), Score(outcome.right, total).c_str(), colors.text);
  const std::vector<std::string> rows = ReviewRows(bank, outcome);
  con.PutText(Offset(6, 2), rows.empty() ? "No question was missed." : "The questions missed:", colors.text);
  const int pages = rows.empty() ? 1 : static_cast<int>((rows.size() + kListRows - 1) / kListRows);
  int page = 0;
  for (;;) {
    DrawPage(con, colors, rows, page, pages);
    const int key = con.ReadKey();
    if (key == key::kEnter || key == key::kEsc) return key;
    if (key == key::kPgDn && page + 1 < pages) ++page;
    if (key == key::kPgUp && page > 0) --page;
  }
}

}  // namespace vx::vxtest
