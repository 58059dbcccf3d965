#pragma once
// A page of a compiled lesson file as the tutor reads it: the tutor's page
// decoder (data/page_decoder) with what the checks need besides: every row,
// stored on the screen or not, and where the row-start marks stand.
#include <cstdint>
#include <string>
#include <vector>

#include "console/color_scheme.h"
#include "formats/lesson_codes.h"
#include "formats/page_decoder.h"
#include "tools/vxlesson/course_model.h"
#include "files/memory_source.h"

namespace vx::vxlesson {

struct ReadRow {
  std::vector<PageCell> cells;  // as the renderer stores them, the line end's blank included
  bool after_stop = false;      // a row-start mark came before it
  bool too_wide = false;        // more than 79 cells before its line end
};

struct ReadPageResult {
  bool header_ok = false;
  int32_t start = 0;
  int32_t clear = 0;
  PageType type = PageType::kPlain;
  std::vector<std::string> slots;  // the block's slots 1..n, line ends removed
  bool position_line = false;
  int field_row = 0;     // 1-based, as in the position line
  int field_column = 0;
  std::vector<ReadRow> rows;  // every finished row, stored or not
  bool stop_at_end = false;   // a row-start mark right before the end
  PageStop stop = PageStop::kAtEndOfData;
  int32_t end = 0;  // read position afterwards: where the next page begins
};

// The scheme the reader decodes with: every role a different attribute, so
// the role of each cell can be told from its attribute.
const ColorScheme& ReaderScheme();
// The role of an attribute of ReaderScheme, or false.
bool RoleOfAttribute(uint8_t attr, Role* role);

ReadPageResult ReadPage(const std::string& file, int32_t offset, int16_t screen_limit, bool base);

}  // namespace vx::vxlesson
