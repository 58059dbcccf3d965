#pragma once
// A page as the lint looks at it: its rows by screen row, as code page 437
// bytes, each with the source line it came from, so that a cell can be
// reported at the source line and column the author typed it in.
#include <string>
#include <vector>

#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

struct ViewRow {
  int screen_row = 0;
  int line = 0;       // its source line
  std::string cells;  // code page 437, one byte a cell
};

class PageView {
 public:
  // `source` is the text of the file the page was read from.
  PageView(const Page& page, const SourceText* source);

  const Page& page() const { return page_; }
  int first_row() const { return page_.FirstRow(); }
  const std::vector<ViewRow>& rows() const { return rows_; }

  // The byte at a screen row and column; a blank outside what the page draws.
  unsigned char At(int screen_row, int column) const;
  // The source line of a screen row (the page's own line when it draws none).
  int LineOf(int screen_row) const;
  // The 1-based source column of a cell, colour marks and "@@" counted.
  int ColumnOf(int screen_row, int column) const;

 private:
  const Page& page_;
  const SourceText* source_;
  std::vector<ViewRow> rows_;
};

// The 1-based column in `text` (a page's source line) of cell `cell`.
int SourceColumnOfCell(const std::string& text, int cell);

}  // namespace vx::vxlesson
