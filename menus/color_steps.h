#pragma once
// The stepping of one colour role in the colour setup: Up and Down by 1,
// PgUp and PgDn by 16 (the background half), passing over the other roles'
// values.

namespace vx {

// `key` is Up, Down, PgUp or PgDn; `taken` the three other roles' colours.
// Always returns a value in 1..127 that none of `taken` holds.
int StepColor(int current, int key, const int taken[3]);

}  // namespace vx
