#pragma once
// Reading the grid back in tests: a row as UTF-8 text (code page 437 glyphs),
// and its attributes as one letter a cell through a legend.
#include <map>
#include <string>

#include "console/text_screen.h"
#include "shell/tutor.h"

namespace vx::testing {

// Columns [from, to) of a row as UTF-8; character 0 shows as a blank.
std::string RowText(const TextScreen& screen, int row, int from = 0, int to = kColumns);

// One character per cell: legend[attr], or '?' for an attribute not in it.
std::string RowAttrs(const TextScreen& screen, int row, const std::map<int, char>& legend,
                     int from = 0, int to = kColumns);

// The legend of a colour scheme: t text, s selection, c cursor, g glossary.
std::map<int, char> SchemeLegend(const ColorScheme& colors);

// The whole screen as 25 lines of text.
std::string ScreenText(const TextScreen& screen);

}  // namespace vx::testing
