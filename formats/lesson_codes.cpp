#include "formats/lesson_codes.h"

#include "formats/fragment_table.h"

namespace vx {
namespace {

// Cells of the run whose count byte comes next; the end of the data counts
// as an empty run (the caller meets the end again on its next read).
int ReadRunLength(ByteSource& in) {
  const int b = in.Get();
  return b < 0 ? 0 : RunLength(static_cast<uint8_t>(b));
}

void AppendRun(WorkingRow& row, uint8_t ch, int n, uint8_t attribute) {
  for (int i = 0; i < n && row.count < 80; ++i) row.Append(ch, attribute);
}

// The attribute a colour code selects, or -1 when the byte is no colour code.
int ColorFor(uint8_t byte, const ColorScheme& colors) {
  switch (byte) {
    case kColorText: return colors.text & 0xFF;
    case kColorSelection: return colors.selection & 0xFF;
    case kColorSelectionBlink: return (colors.selection + 128) & 0xFF;
    case kColorCursor: return colors.cursor & 0xFF;
    case kColorCursorBlink: return (colors.cursor + 128) & 0xFF;
    default: return -1;
  }
}

}  // namespace

void ExpandPageByte(uint8_t byte, ByteSource& in, uint8_t* attribute, WorkingRow& row,
                    const ColorScheme& colors) {
  const int color = ColorFor(byte, colors);
  if (color >= 0) {
    *attribute = static_cast<uint8_t>(color);
    return;
  }
  switch (byte) {
    case kRunBlanks: AppendRun(row, ' ', ReadRunLength(in), *attribute); return;
    case kRunSingleLine: AppendRun(row, 0xC4, ReadRunLength(in), *attribute); return;
    case kRunDoubleLine: AppendRun(row, 0xCD, ReadRunLength(in), *attribute); return;
    default: break;
  }
  if (const char* text = FragmentFor(byte)) {
    for (const char* p = text; *p != '\0'; ++p) row.Append(static_cast<uint8_t>(*p), *attribute);
    return;
  }
  row.Append(byte, *attribute);
}

DefinitionByte ExpandDefinitionByte(uint8_t byte, ByteSource& in, std::string& line) {
  if (byte == kLineEnd) return DefinitionByte::kEndOfLine;
  if (byte == kEndMark) return DefinitionByte::kEndOfDefinition;
  auto append = [&line](char c) {
    if (line.size() < 80) line.push_back(c);
  };
  if (byte == kRunBlanks) {
    for (int n = ReadRunLength(in); n > 0; --n) append(' ');
  } else if (const char* text = FragmentFor(byte)) {
    for (const char* p = text; *p != '\0'; ++p) append(*p);
  } else {
    append(static_cast<char>(byte));
  }
  return DefinitionByte::kAppended;
}

}  // namespace vx
