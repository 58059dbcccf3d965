#include "lesson/page_renderer.h"

#include <cstdio>
#include <cstring>

#include "lesson/lesson_codes.h"
#include "lesson/page_header.h"
#include "lesson/question_block.h"
#include "questions/answer_check.h"
#include "questions/keyboard_install.h"

namespace vx {
namespace {

constexpr int32_t kRowStoreLimit = 3600;
constexpr int kRowTableSize = 25;
constexpr int kPageAreaStart = Offset(2, 0);
constexpr int kPageAreaEnd = Offset(23, 0);  // the rule under the page area
constexpr int kLastFullClear = 3460;
constexpr int kLabelEnd = Offset(22, 79) + 2;
constexpr uint16_t kLabelCells = 15;  // columns 65 to 79, left alone by the clear

struct StoredRow {
  int32_t offset;
  WorkingRow row;
};

// The page decoded in memory, before anything reaches the screen.
struct DecodedPage {
  PageHeader header;
  StoredRow rows[kRowTableSize];
  int row_count = 0;
};

// Offsets are cell positions: an odd one would swap characters and attributes.
int32_t EvenOffset(int32_t offset) { return offset & ~int32_t{1}; }

void StoreRow(DecodedPage& page, int32_t row_offset, const WorkingRow& row) {
  // Rows above the screen's top (a negative start offset) have nowhere to go;
  // offsets 0 to 3600 step 160 never need more than the table holds.
  if (row_offset < 0 || row_offset > kRowStoreLimit || page.row_count >= kRowTableSize) return;
  page.rows[page.row_count++] = StoredRow{row_offset, row};
}

// The first body byte after the clear offset, reading a question block on
// the way; -1 when the file ends before the body.
int ReadHeaderTail(Tutor& tutor) {
  const int c = tutor.lesson.Get();
  if (c != ' ') return c;
  const int letter = tutor.lesson.Get();
  if (letter != 'Q' && letter != 'K') return letter < 0 ? -1 : tutor.lesson.Get();
  int skipped = tutor.lesson.Get();
  while (skipped >= 0 && skipped != '\n') skipped = tutor.lesson.Get();
  if (skipped < 0) return -1;
  if (!ReadQuestionBlock(tutor, static_cast<char>(letter))) return -1;
  return tutor.lesson.Get();
}

// The body loop; the byte that stops it has been consumed.
void DecodeBody(Tutor& tutor, int byte, int16_t screen_limit, RenderMode mode, DecodedPage& page) {
  const uint8_t text = static_cast<uint8_t>(tutor.colors.text);
  uint8_t attribute = text;
  WorkingRow row;
  int32_t row_offset = page.header.start;
  while (byte >= 0 && byte != kEndMark && row_offset < screen_limit) {
    if (byte == kRowStartMark && row.count == 0) {
      if (mode == RenderMode::kBase) return;
    } else if (byte == kLineEnd) {
      row.Append(' ', text);
      row_offset += 160;
      StoreRow(page, row_offset, row);
      row.count = 0;
    } else {
      ExpandPageByte(static_cast<uint8_t>(byte), tutor.lesson, &attribute, row, tutor.colors);
    }
    byte = tutor.lesson.Get();
  }
}

// Steps 1 to 4: everything read and decoded, the screen not yet touched.
void ReadPage(Tutor& tutor, int32_t page_offset, int16_t screen_limit, RenderMode mode,
              DecodedPage& page) {
  tutor.page_kind = PageKind::kPlain;
  // An offset that cannot be sought reads as an empty page.
  if (!tutor.lesson.Seek(page_offset)) return;
  page.header = ReadPageHeader(tutor.lesson);
  page.header.start = EvenOffset(page.header.start);
  page.header.clear = EvenOffset(page.header.clear);
  const int first = ReadHeaderTail(tutor);
  DecodeBody(tutor, first, screen_limit, mode, page);
}

// Each row at its offset, cut at the right edge of the screen rather than
// running on into the next row.
void DrawRows(Tutor& tutor, const DecodedPage& page) {
  for (int i = 0; i < page.row_count; ++i) {
    const StoredRow& stored = page.rows[i];
    const int room = kColumns - (stored.offset % 160) / 2;
    const int cells = stored.row.count < room ? stored.row.count : room;
    uint8_t bytes[2 * kColumns];
    for (int k = 0; k < cells; ++k) {
      bytes[2 * k] = stored.row.cells[k].ch;
      bytes[2 * k + 1] = stored.row.cells[k].attr;
    }
    if (cells > 0) tutor.con.RestoreBlock(bytes, stored.offset, static_cast<uint16_t>(2 * cells));
  }
}

}  // namespace

void RenderPage(Tutor& tutor, int32_t page_offset, int16_t page_number, int16_t screen_limit,
                RenderMode mode) {
  for (;;) {
    DecodedPage page;
    ReadPage(tutor, page_offset, screen_limit, mode, page);
    ClearPageArea(tutor, page.header.clear);
    DrawRows(tutor, page);
    if (tutor.page_kind == PageKind::kQuestion) {
      if (RunQuestionStep(tutor, page_number)) continue;
      tutor.page_kind = PageKind::kPlain;
    } else if (tutor.page_kind == PageKind::kKeyboard) {
      // A keyboard page has no label; the clear leaves the label cells alone,
      // so blank them rather than go on showing the previous page's number.
      tutor.con.PutText(kLabelEnd - 2 * kLabelCells, "               ", kLabelCells,
                        tutor.colors.text);
      if (RunKeyboardStep(tutor)) continue;
      tutor.page_kind = PageKind::kPlain;
      return;
    }
    if (mode == RenderMode::kFull) DrawPageLabel(tutor, page_number);
    return;
  }
}

// Blanks never reach the title bar above the page area or the rule and help
// line below it, whatever start a page gives.
void ClearPageArea(Tutor& tutor, int start) {
  static const char kBlanks[] =
      "                                                                                ";
  int offset = start < kPageAreaStart ? kPageAreaStart : EvenOffset(start);
  for (; offset <= kLastFullClear; offset += 160)
    tutor.con.PutText(offset, kBlanks, uint16_t{80}, tutor.colors.text);
  int cells = (kPageAreaEnd - offset) / 2;
  if (cells > 65) cells = 65;
  if (cells > 0) tutor.con.PutText(offset, kBlanks, static_cast<uint16_t>(cells), tutor.colors.text);
}

void DrawPageLabel(Tutor& tutor, int page_number) {
  char label[40];
  const int length = std::snprintf(label, sizeof label, "Page %d of %d", page_number,
                                   static_cast<int>(tutor.topic_pages));
  const int start = kLabelEnd - 2 * length;
  // Pages 10 and 100 have a label one character longer: paging back to 9 or
  // 99 must not leave its first letter behind.
  if (page_number == 9 || page_number == 99) tutor.con.PutText(start - 2, " ", tutor.colors.text);
  tutor.con.PutText(start, label, tutor.colors.cursor);
}

}  // namespace vx
