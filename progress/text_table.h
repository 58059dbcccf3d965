#pragma once
// Small helpers for the reports' text: bars of block characters and
// figures laid out in columns.
#include <string>

namespace vx::progress {

// What a bar is drawn with: block characters where the terminal reads
// UTF-8, '#' and '.' where it does not.
enum class Glyphs { kUnicode, kAscii };
// The glyphs for the locale of the environment (LC_ALL, LC_CTYPE, LANG).
Glyphs GlyphsOfLocale();

// `width` cells of full blocks for done/of and light shade for the rest; a
// share above nothing shows at least one full block.
std::string Bar(int done, int of, int width, Glyphs glyphs = Glyphs::kUnicode);
// "12/34", or "-" when there is nothing to count.
std::string Fraction(int done, int of);
// "38%", or "-" when there is nothing to count.
std::string Percent(int done, int of);
// Pads (or keeps) `text` to `width` cells; UTF-8 sequences count as one cell.
std::string PadRight(const std::string& text, int width);
std::string PadLeft(const std::string& text, int width);
// The display name of a test: "Hardware" for "HARDWARE", ...
std::string TestTitle(const std::string& name);

}  // namespace vx::progress
