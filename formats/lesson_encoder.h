#pragma once
// The encoder of the byte codes that data/lesson_codes expands: a page row or
// a definition line packed into the fewest bytes, with colour codes where the
// colour changes, run codes for blanks and rules, and fragment codes for
// frequent letter groups. vxlesson writes the lesson file through it.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// A character and the colour code byte (kColorText ... kColorCursorBlink) it
// is drawn in.
struct CodedCell {
  uint8_t ch;
  uint8_t color_code;
};

// A page row without its line end. *current_code is the colour the reader is
// in before the row and after it: a colour code is written just before the
// first cell that needs it, so the bytes depend on the cells alone. The
// characters are ones a page can store as themselves.
std::string EncodePageRow(const std::vector<CodedCell>& cells, uint8_t* current_code);

// A definition line (characters only) without its line end: blank runs and
// fragments.
std::string EncodeDefinitionLine(const std::string& chars);

}  // namespace vx
