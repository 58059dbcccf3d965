#pragma once
#include "data/tutor.h"

namespace vx {

// What EditField returns for an entered text (none of 0, 27, 201, 209).
constexpr int kFieldEntered = 1;

// Cells the field highlights: 42 for capacities of 40 or more, else the capacity.
constexpr int FieldWidth(int capacity) { return capacity >= 40 ? 42 : capacity; }

// The one-line answer field at 1-based row and column. Returns 27, 201 or 209
// when left with Esc, PgUp or PgDn; any other value means the text was entered.
// The buffer holds at least capacity + 2 characters.
int EditField(Tutor& tutor, char* buffer, int capacity, int row, int column, int attr);

}  // namespace vx
