#include "formats/page_decoder.h"

namespace vx {
namespace {

void StoreRow(DecodedPage& page, int32_t row_offset, const WorkingRow& row, int cells_before,
              RowObserver* observer) {
  // Rows above the screen's top (a negative start offset) have nowhere to go;
  // offsets 0 to 3600 step 160 never need more than the table holds.
  const bool stored = row_offset >= 0 && row_offset <= kRowStoreLimit && page.row_count < kRowTableSize;
  if (observer) observer->Row(row, cells_before, row_offset, stored);
  if (stored) page.rows[page.row_count++] = StoredRow{row_offset, row};
}

// The first body byte after the clear offset, reading a question block on
// the way; -1 when the data ends before the body.
int ReadHeaderTail(ByteSource& in, DecodedQuestion& question, DecodedPage& page) {
  const int c = in.Get();
  if (c != ' ') return c;
  const int letter = in.Get();
  if (letter != 'Q' && letter != 'K') return letter < 0 ? -1 : in.Get();
  int skipped = in.Get();
  while (skipped >= 0 && skipped != '\n') skipped = in.Get();
  if (skipped < 0) return -1;
  page.block = ReadQuestionBlock(in, static_cast<char>(letter), question);
  if (!page.block.complete) return -1;
  return in.Get();
}

// The body loop; the byte that stops it has been consumed.
void DecodeBody(ByteSource& in, int byte, int16_t screen_limit, RenderMode mode,
                const ColorScheme& colors, DecodedPage& page, RowObserver* observer) {
  const uint8_t text = static_cast<uint8_t>(colors.text);
  uint8_t attribute = text;
  WorkingRow row;
  int32_t row_offset = page.header.start;
  while (byte >= 0 && byte != kEndMark && row_offset < screen_limit) {
    if (byte == kRowStartMark && row.count == 0) {
      if (mode == RenderMode::kBase) {
        page.stop = PageStop::kAtRowStartMark;
        return;
      }
      if (observer) observer->RowStartMark();
    } else if (byte == kLineEnd) {
      const int cells_before = row.count;
      row.Append(' ', text);
      row_offset += kRowBytes;
      StoreRow(page, row_offset, row, cells_before, observer);
      row.count = 0;
    } else {
      ExpandPageByte(static_cast<uint8_t>(byte), in, &attribute, row, colors);
    }
    byte = in.Get();
  }
  page.stop = byte == kEndMark ? PageStop::kAtEndMark
              : byte < 0       ? PageStop::kAtEndOfData
                               : PageStop::kAtScreenLimit;
}

}  // namespace

DecodedPage DecodePage(ByteSource& in, int16_t screen_limit, RenderMode mode,
                       const ColorScheme& colors, DecodedQuestion& question, RowObserver* observer) {
  DecodedPage page;
  page.header = ReadPageHeader(in);
  page.header.start = EvenOffset(page.header.start);
  page.header.clear = EvenOffset(page.header.clear);
  const int first = ReadHeaderTail(in, question, page);
  DecodeBody(in, first, screen_limit, mode, colors, page, observer);
  return page;
}

}  // namespace vx
