#include "menus/color_steps.h"

#include "console/key_codes.h"

namespace vx {
namespace {

bool IsTaken(int value, const int taken[3]) {
  return value == taken[0] || value == taken[1] || value == taken[2];
}

// The first step wraps by 128, so PgUp and PgDn keep the foreground half.
int FirstStep(int current, int key) {
  switch (key) {
    case key::kUp: return current + 1 == 128 ? 1 : current + 1;
    case key::kDown: return current - 1 == 0 ? 127 : current - 1;
    case key::kPgUp: {
      int next = current + 16;
      if (next > 127) next -= 128;
      return next == 0 ? 16 : next;
    }
    default: {
      int next = current - 16;
      if (next < 0) next += 128;
      return next == 0 ? 112 : next;
    }
  }
}

// A colour read from a damaged file may lie outside 1..127, and so may the
// first step from it. Such a result is folded into 0..127 by its low seven
// bits, and a 0 becomes what the key gives for 0 (Up 1, Down 127, PgUp 16,
// PgDn 112), so the setup only ever produces colours in range.
int IntoRange(int next, int key) {
  if (next >= 1 && next <= 127) return next;
  next &= 127;
  if (next != 0) return next;
  switch (key) {
    case key::kUp: return 1;
    case key::kDown: return 127;
    case key::kPgUp: return 16;
    default: return 112;
  }
}

// Passing over taken values wraps by 127: together with the first step this
// visits every value for Up, Down and PgUp, and ends in 16, 32 ... 112 for
// PgDn, so with three values taken the loop always ends.
int SkipStep(int next, int key) {
  switch (key) {
    case key::kUp: return next + 1 == 128 ? 1 : next + 1;
    case key::kDown: return next - 1 == 0 ? 127 : next - 1;
    case key::kPgUp: return next + 16 > 127 ? next + 16 - 127 : next + 16;
    default: {
      next -= 16;
      if (next < 0) next += 127;
      return next == 0 ? 112 : next;
    }
  }
}

}  // namespace

int StepColor(int current, int key, const int taken[3]) {
  int next = IntoRange(FirstStep(current, key), key);
  while (IsTaken(next, taken)) next = SkipStep(next, key);
  return next;
}

}  // namespace vx
