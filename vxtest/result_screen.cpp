#include "vxtest/result_screen.h"

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "vxtest/vxtest_frame.h"

namespace vx::vxtest {
namespace {

constexpr int kListRow = 8;
constexpr int kListRows = 14;  // rows 8 to 21; row 22 names the page

using Rows = std::vector<std::string>;

// One block of rows for each missed question: its text, then its right
// answer.
std::vector<Rows> ReviewBlocks(const testbank::Bank& bank, const TestOutcome& outcome) {
  std::vector<Rows> blocks;
  for (int index : outcome.missed) {
    const testbank::Question& q = bank.questions[index];
    Rows block;
    for (size_t i = 0; i < q.text.size(); ++i) {
      const std::string lead = i == 0 ? std::to_string(index + 1) + ". " : "    ";
      if (!q.text[i].empty()) block.push_back((lead + q.text[i]).substr(0, 78));
    }
    const std::string right =
        q.typed() ? q.answers[0] : std::string(1, static_cast<char>('A' + q.right)) + ". " + q.choices[q.right];
    block.push_back(("    Right answer: " + right).substr(0, 78));
    blocks.push_back(block);
  }
  return blocks;
}

// Pages of at most kListRows rows; a question is never split between two
// pages, and a blank row separates questions on one page.
std::vector<Rows> Paginate(const std::vector<Rows>& blocks) {
  std::vector<Rows> pages(1);
  for (const Rows& block : blocks) {
    Rows* page = &pages.back();
    const size_t needed = block.size() + (page->empty() ? 0 : 1);
    if (page->size() + needed > static_cast<size_t>(kListRows)) {
      pages.emplace_back();
      page = &pages.back();
    }
    if (!page->empty()) page->emplace_back();
    page->insert(page->end(), block.begin(), block.end());
  }
  return pages;
}

std::string Score(int right, int total) {
  // To the nearest whole number, a half rounded up: 22 of 24 is 92%.
  const int percent = total > 0 ? (right * 200 + total) / (2 * total) : 0;
  return "You answered " + std::to_string(right) + " of " + std::to_string(total) +
         " questions right (" + std::to_string(percent) + "%).";
}

void DrawPage(Console& con, const ColorScheme& colors, const std::vector<Rows>& pages, int page) {
  con.ClearWindow(kListRow, 0, 22, kColumns, colors.text);
  const Rows& rows = pages[page];
  for (size_t i = 0; i < rows.size(); ++i) {
    con.PutText(Offset(kListRow + static_cast<int>(i), 2), rows[i].c_str(), colors.text);
  }
  if (pages.size() > 1) {
    const std::string label = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages.size());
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
  const std::vector<Rows> pages = Paginate(ReviewBlocks(bank, outcome));
  con.PutText(Offset(6, 2), outcome.missed.empty() ? "No question was missed." : "The questions missed:",
              colors.text);
  int page = 0;
  const int last = static_cast<int>(pages.size()) - 1;
  for (;;) {
    DrawPage(con, colors, pages, page);
    const int key = con.ReadKey();
    if (key == key::kEnter || key == key::kEsc) return key;
    if (key == key::kPgDn && page < last) ++page;
    if (key == key::kPgUp && page > 0) --page;
  }
}

}  // namespace vx::vxtest
