#pragma once
// The byte codes of lesson pages and glossary definitions, expanded into cells.
#include <cstdint>
#include <string>

#include "console/color_scheme.h"
#include "files/data_file.h"

namespace vx {

constexpr uint8_t kEndMark = 0xEB;
constexpr uint8_t kLineEnd = 0x0A;
constexpr uint8_t kRowStartMark = '#';
constexpr uint8_t kColorText = 0xF0;
constexpr uint8_t kColorSelection = 0xF2;
constexpr uint8_t kColorSelectionBlink = 0xF3;
constexpr uint8_t kColorCursor = 0xF4;
constexpr uint8_t kColorCursorBlink = 0xF5;
constexpr uint8_t kRunBlanks = 0xED;
constexpr uint8_t kRunDoubleLine = 0xF6;
constexpr uint8_t kRunSingleLine = 0xF7;

// Cells of a run from its count byte: (b XOR 0x80) - 1, none when that is not positive.
constexpr int RunLength(uint8_t count_byte) {
  const int n = (count_byte ^ 0x80) - 1;
  return n > 0 ? n : 0;
}
// The count byte of a run of n cells (0..254).
constexpr uint8_t RunCountByte(int n) { return static_cast<uint8_t>((n + 129) % 256); }

struct PageCell {
  uint8_t ch;
  uint8_t attr;
};

// The row being assembled. Cells past 80 are dropped (a row never grows
// beyond the screen's width).
struct WorkingRow {
  PageCell cells[80];
  int count = 0;
  void Append(uint8_t ch, uint8_t attr) {
    if (count < 80) cells[count++] = PageCell{ch, attr};
  }
};

// One byte of a page body other than a line end, the end mark or a row-start
// mark: appends cells or changes *attribute. Run codes take their count from `in`.
void ExpandPageByte(uint8_t byte, ByteSource& in, uint8_t* attribute, WorkingRow& row,
                    const ColorScheme& colors);

enum class DefinitionByte { kAppended, kEndOfLine, kEndOfDefinition };

// One byte of a definition: appends characters to `line` (at most 80 are
// kept), or reports a line end or the end mark, appending nothing.
DefinitionByte ExpandDefinitionByte(uint8_t byte, ByteSource& in, std::string& line);

}  // namespace vx
