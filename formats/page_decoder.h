#pragma once
// One page of the lesson file decoded into a value, before anything reaches
// the screen: its header, its question block and its rows at their screen
// offsets. The tutor's renderer draws it (lesson/page_renderer); `vxlesson
// check` and `unpack` read pages through the same decoder.
#include <cstdint>

#include "console/color_scheme.h"
#include "console/text_screen.h"
#include "files/data_file.h"
#include "formats/lesson_codes.h"
#include "formats/page_header.h"
#include "formats/question_block.h"

namespace vx {

enum class RenderMode { kFull, kBase };

// Where decoding stops: a full page at row 23, column 60 (the rule and the
// help line stay); the base page under a resumed page one row lower.
constexpr int16_t kFullScreenLimit = Offset(23, 60);  // 3800
constexpr int16_t kResumeBaseLimit = Offset(24, 60);  // 3960
// Rows are stored at offsets up to here: row 22, column 40.
constexpr int32_t kRowStoreLimit = Offset(22, 40);  // 3600
constexpr int kRowTableSize = 25;

struct StoredRow {
  int32_t offset;
  WorkingRow row;
};

enum class PageStop { kAtEndMark, kAtScreenLimit, kAtEndOfData, kAtRowStartMark };

struct DecodedPage {
  PageHeader header;
  QuestionBlockRead block;  // kind kPlain on a page without a question block
  StoredRow rows[kRowTableSize];
  int row_count = 0;
  PageStop stop = PageStop::kAtEndOfData;
};

// What a decoder sees of every row, stored or not (the authoring tool's checks).
class RowObserver {
 public:
  virtual ~RowObserver() = default;
  // A finished row (its line end's blank included, when there was room for
  // it), the cells it had before that blank and the offset it would go to.
  virtual void Row(const WorkingRow& row, int cells_before_line_end, int32_t offset, bool stored) = 0;
  // A row-start mark at the start of a row, in full rendering.
  virtual void RowStartMark() {}
};

// Decodes the page at the source's position; afterwards the source stands
// just past the last byte consumed, where the next page begins. Decoding
// stops at the end mark, at `screen_limit` or, in base rendering, at a
// row-start mark. A question block goes into `question`.
DecodedPage DecodePage(ByteSource& in, int16_t screen_limit, RenderMode mode,
                       const ColorScheme& colors, DecodedQuestion& question,
                       RowObserver* observer = nullptr);

// Offsets are cell positions: an odd one would swap characters and attributes.
constexpr int32_t EvenOffset(int32_t offset) { return offset & ~int32_t{1}; }

}  // namespace vx
