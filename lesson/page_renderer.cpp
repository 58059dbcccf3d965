#include "lesson/page_renderer.h"

#include <cstdio>
#include <cstring>

#include "questions/answer_check.h"
#include "questions/keyboard_install.h"

namespace vx {
namespace {

constexpr int kPageAreaStart = Offset(2, 0);
constexpr int kPageAreaEnd = Offset(23, 0);  // the rule under the page area
constexpr int kLastFullClear = Offset(21, 50);  // a clear from up to here blanks 80 cells
constexpr int kLabelEnd = Offset(22, 79) + 2;
constexpr uint16_t kLabelCells = 15;  // columns 65 to 79, left alone by the clear

}  // namespace

void DrawPageRows(Console& con, const DecodedPage& page) {
  for (int i = 0; i < page.row_count; ++i) {
    const StoredRow& stored = page.rows[i];
    uint8_t bytes[2 * kColumns];
    for (int k = 0; k < stored.row.count; ++k) {
      bytes[2 * k] = stored.row.cells[k].ch;
      bytes[2 * k + 1] = stored.row.cells[k].attr;
    }
    // The grid cuts the block at its end.
    if (stored.row.count > 0) con.RestoreBlock(bytes, stored.offset, static_cast<uint16_t>(2 * stored.row.count));
  }
}

std::optional<int> RenderPage(const TopicContext& t, int32_t page_offset, int16_t page_number,
                              int16_t screen_limit, RenderMode mode) {
  for (;;) {
    // An offset that cannot be sought reads as an empty page.
    DecodedPage page;
    if (t.files.lesson.Seek(page_offset))
      page = DecodePage(t.files.lesson, screen_limit, mode, t.colors, t.question);
    if (page.block.overfull) t.con.Beep();
    ClearPageArea(t.con, t.colors, page.header.clear);
    DrawPageRows(t.con, page);
    if (page.block.kind == PageKind::kQuestion) {
      DrawPageLabel(t.con, t.colors, page_number, t.topic.topic_pages);
      const PageStep step = RunQuestionStep(t.con, t.colors, t.question, t.record);
      if (step.start_over) continue;
      if (mode == RenderMode::kFull) DrawPageLabel(t.con, t.colors, page_number, t.topic.topic_pages);
      return step.next_key;
    }
    if (page.block.kind == PageKind::kKeyboard) {
      // A keyboard page has no label; the clear leaves the label cells alone,
      // so blank them rather than go on showing the previous page's number.
      t.con.PutText(kLabelEnd - 2 * kLabelCells, "               ", kLabelCells, t.colors.text);
      const PageStep step = RunKeyboardStep(t.con, t.colors, t.files, t.question, t.record);
      if (step.start_over) continue;
      return step.next_key;
    }
    if (mode == RenderMode::kFull) DrawPageLabel(t.con, t.colors, page_number, t.topic.topic_pages);
    return std::nullopt;
  }
}

// Blanks never reach the title bar above the page area or the rule and help
// line below it, whatever start a page gives.
void ClearPageArea(Console& con, const ColorScheme& colors, int start) {
  static const char kBlanks[] =
      "                                                                                ";
  int offset = start < kPageAreaStart ? kPageAreaStart : EvenOffset(start);
  for (; offset <= kLastFullClear; offset += kRowBytes)
    con.PutText(offset, kBlanks, uint16_t{80}, colors.text);
  int cells = (kPageAreaEnd - offset) / 2;
  if (cells > 65) cells = 65;
  if (cells > 0) con.PutText(offset, kBlanks, static_cast<uint16_t>(cells), colors.text);
}

void DrawPageLabel(Console& con, const ColorScheme& colors, int page_number, int topic_pages) {
  char label[40];
  const int length = std::snprintf(label, sizeof label, "Page %d of %d", page_number, topic_pages);
  const int start = kLabelEnd - 2 * length;
  // Pages 10 and 100 have a label one character longer: paging back to 9 or
  // 99 must not leave its first letter behind.
  if (page_number == 9 || page_number == 99) con.PutText(start - 2, " ", colors.text);
  con.PutText(start, label, colors.cursor);
}

}  // namespace vx
