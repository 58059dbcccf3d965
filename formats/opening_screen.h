#pragma once
// An opening screen in the lesson file: 21 lines of plain text, each ended by
// a line end, drawn on rows 2 to 22. The tutor, `vxlesson check` and
// `vxlesson unpack` read it through this one decoder and each apply their
// own rule to what it found; vxlesson writes it through the encoder.
#include <string>
#include <vector>

#include "files/data_file.h"

namespace vx {

constexpr int kOpeningLines = 21;
// The most bytes a line keeps; a longer one is still read to its line end,
// and its length says how long it was.
constexpr size_t kOpeningLineKept = 1024;

struct OpeningLine {
  std::string text;  // the line's bytes without its line end (CRs dropped), at most kOpeningLineKept
  size_t length = 0; // the line's length as stored
  bool ended = true;  // false for a last line cut short by the end of the data
};

struct OpeningScreen {
  // The lines read: all 21 when the screen is whole; when the data ends
  // first, a last line that is not ended holds what there was before the end.
  std::vector<OpeningLine> lines;
  bool complete = false;  // all 21 lines ended with a line end
};

// Reads a screen from the source's position; a source that cannot be read
// there gives no lines.
OpeningScreen DecodeOpeningScreen(ByteSource& in);

// 21 lines (the ones missing are blank), each with CR LF.
std::string EncodeOpeningScreen(const std::vector<std::string>& lines);

}  // namespace vx
