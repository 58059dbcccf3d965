#include "tools/vxlesson/lint_page_view.h"

#include "console/cp437.h"

namespace vx::vxlesson {

PageView::PageView(const Page& page, const SourceText* source) : page_(page), source_(source) {
  int screen_row = page.FirstRow();
  for (const PageRow& row : page.rows) {
    if (row.stop) continue;
    ViewRow view{screen_row++, row.line, {}};
    for (const Cell& c : row.cells) view.cells.push_back(static_cast<char>(c.ch));
    rows_.push_back(std::move(view));
  }
}

unsigned char PageView::At(int screen_row, int column) const {
  const int index = screen_row - first_row();
  if (index < 0 || index >= static_cast<int>(rows_.size()) || column < 0) return ' ';
  const std::string& cells = rows_[index].cells;
  return column < static_cast<int>(cells.size()) ? static_cast<unsigned char>(cells[column]) : ' ';
}

int PageView::LineOf(int screen_row) const {
  const int index = screen_row - first_row();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return page_.line;
  return rows_[index].line;
}

int PageView::ColumnOf(int screen_row, int column) const {
  const int line = LineOf(screen_row);
  if (source_ == nullptr || line < 1 || line > static_cast<int>(source_->lines.size()) ||
      line == page_.line)
    return column + 1;
  return SourceColumnOfCell(source_->lines[line - 1].text, column);
}

int SourceColumnOfCell(const std::string& text, int cell) {
  size_t pos = text.rfind("@@", 0) == 0 ? 1 : 0;
  int column = 1 + static_cast<int>(pos);
  int cells = 0;
  while (pos < text.size()) {
    if (text[pos] == '{' && pos + 2 < text.size() && text[pos + 1] != '{' && text[pos + 2] == '}') {
      pos += 3;
      column += 3;
      continue;
    }
    if (cells == cell) return column;
    if (text[pos] == '{') {  // "{{", one cell typed as two characters
      pos += 2;
      column += 2;
    } else {
      DecodeUtf8(text, &pos);
      ++column;
    }
    ++cells;
  }
  return column + (cell - cells);
}

}  // namespace vx::vxlesson
