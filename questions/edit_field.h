#pragma once
#include "shell/tutor.h"

namespace vx {

// The one-line answer field. Returns 27, 201 or 209 when left with Esc, PgUp
// or PgDn; any other value means the text was entered.
int EditField(Tutor& tutor, char* buffer, int capacity, int row, int column, int attr);

}  // namespace vx
