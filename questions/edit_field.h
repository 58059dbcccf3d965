#pragma once
#include "console/color_scheme.h"
#include "console/console.h"

namespace vx {

// How the learner left an answer field.
enum class FieldEnd { kEntered, kEsc, kPgUp, kPgDn };

// The key the page loop takes for a field left without entering: Esc, PgUp
// or PgDn.
int KeyOf(FieldEnd end);

// Cells the field highlights: 42 for capacities of 40 or more, else the capacity.
constexpr int FieldWidth(int capacity) { return capacity >= 40 ? 42 : capacity; }

// The one-line answer field at 1-based row and column, on a lesson page (F1
// and F10 as the page takes them; the page's help line comes back after the
// glossary). The buffer holds at least capacity + 2 characters.
FieldEnd EditField(Console& con, const ColorScheme& colors, char* buffer, int capacity, int row, int column,
                   int attr);

}  // namespace vx
