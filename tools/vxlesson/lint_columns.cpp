#include "tools/vxlesson/lint_columns.h"

#include <cstdlib>
#include <map>

namespace vx::vxlesson {

namespace {

// How far text may stand from a column and still be taken as meant for it;
// further off it is another column.
constexpr int kNear = 4;

// Boxes, blocks and arrow heads: drawings, not columns of text.
bool IsDrawing(unsigned char b) { return (b >= 0xB0 && b <= 0xDF) || b == 0x10 || b == 0x11 || b == 0x1E || b == 0x1F; }

bool HasDrawing(const std::string& row) {
  for (unsigned char b : row)
    if (IsDrawing(b)) return true;
  return false;
}

bool Blank(const std::string& row, int cell) {
  return cell < 0 || cell >= static_cast<int>(row.size()) || row[cell] == ' ';
}

// Where the row's text starts, then every text that follows two blanks or
// more: the starts of its columns.
std::vector<int> ColumnStarts(const std::string& row) {
  std::vector<int> starts;
  for (int c = 0; c < static_cast<int>(row.size()); ++c) {
    if (row[c] == ' ') continue;
    if (starts.empty() || (Blank(row, c - 1) && Blank(row, c - 2))) starts.push_back(c);
  }
  return starts;
}

// The end (exclusive) of the column's text, up to two blanks.
int ItemEnd(const std::string& row, int start) {
  int end = start;
  while (end < static_cast<int>(row.size()) && !(Blank(row, end) && Blank(row, end + 1))) ++end;
  return end;
}

// The end (exclusive) of the first word: numbers in a column line up on it.
int WordEnd(const std::string& row, int start) {
  int end = start;
  while (!Blank(row, end)) ++end;
  return end;
}

struct BlockRow {
  size_t index;
  const std::string* cells;
  std::vector<int> starts;
};

bool HasStart(const BlockRow& row, int cell) {
  for (size_t i = 1; i < row.starts.size(); ++i)
    if (row.starts[i] == cell) return true;
  return false;
}

// A column start of `row` that no row of the same shape shares, next to a
// column that two or more of them do share. Text that covers that column
// (a heading over it) or ends where its numbers end is in line.
bool ColumnOutOfLine(const BlockRow& row, int x, const std::vector<BlockRow>& rows, int* expected) {
  std::map<int, std::vector<const BlockRow*>> near;
  for (const BlockRow& other : rows) {
    if (other.index == row.index || other.starts.size() != row.starts.size()) continue;
    if (HasStart(other, x)) return false;
    for (size_t i = 1; i < other.starts.size(); ++i)
      if (std::abs(other.starts[i] - x) <= kNear) near[other.starts[i]].push_back(&other);
  }
  for (const auto& [column, sharing] : near) {
    if (sharing.size() < 2) continue;
    if (x < column && column < ItemEnd(*row.cells, x)) continue;
    bool right_aligned = true;
    for (const BlockRow* other : sharing)
      right_aligned = right_aligned && WordEnd(*other->cells, column) == WordEnd(*row.cells, x);
    if (right_aligned) continue;
    *expected = column;
    return true;
  }
  return false;
}

// A row with a label and its text ("Stepper motor  moves in fixed steps")
// is followed by rows indented further: they continue the text and start
// under it.
void HangingFaults(const std::vector<BlockRow>& rows, std::vector<ColumnFault>* faults) {
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i].starts.size() != 2) continue;
    const int label = rows[i].starts[0], text = rows[i].starts[1];
    for (size_t j = i + 1; j < rows.size() && rows[j].index == rows[j - 1].index + 1; ++j) {
      const int first = rows[j].starts[0];
      if (first <= label) break;
      if (first == text) continue;
      if (std::abs(first - text) <= kNear) faults->push_back({rows[j].index, first, text, true});
      break;
    }
  }
}

}  // namespace

std::vector<ColumnFault> FindColumnFaults(const std::vector<std::string>& block) {
  std::vector<BlockRow> rows;
  for (size_t i = 0; i < block.size(); ++i) {
    if (HasDrawing(block[i])) continue;
    std::vector<int> starts = ColumnStarts(block[i]);
    if (!starts.empty()) rows.push_back({i, &block[i], std::move(starts)});
  }
  std::vector<ColumnFault> faults;
  for (const BlockRow& row : rows) {
    for (size_t i = 1; i < row.starts.size(); ++i) {
      int expected = 0;
      if (ColumnOutOfLine(row, row.starts[i], rows, &expected)) {
        faults.push_back({row.index, row.starts[i], expected, false});
        break;
      }
    }
  }
  HangingFaults(rows, &faults);
  return faults;
}

std::string ColumnFaultMessage(const ColumnFault& fault, const char* what) {
  const int off = fault.expected - fault.cell;
  const std::string cells = std::to_string(std::abs(off)) + (std::abs(off) == 1 ? " cell" : " cells");
  const std::string side = off < 0 ? " to the left" : " to the right";
  if (fault.hanging)
    return std::string("hanging indent out of line: the text it continues starts ") + cells + side;
  return std::string(what) + " out of line: the rows around it start it " + cells + side;
}

void LintColumns(const PageView& page, LintFindings* findings) {
  const std::vector<ViewRow>& rows = page.rows();
  size_t first = 0;
  while (first < rows.size()) {
    // A block: rows with text, up to an empty row.
    size_t end = first;
    std::vector<std::string> block;
    while (end < rows.size() && rows[end].cells.find_first_not_of(' ') != std::string::npos)
      block.push_back(rows[end++].cells);
    for (const ColumnFault& f : FindColumnFaults(block)) {
      const ViewRow& row = rows[first + f.row];
      findings->push_back(LintFinding{page.page().file, row.line, page.ColumnOf(row.screen_row, f.cell),
                                      ColumnFaultMessage(f, "column")});
    }
    first = end + 1;
  }
}

}  // namespace vx::vxlesson
