#include "data/fragment_table.h"

#include <cstring>

namespace vx {
namespace {

constexpr int kTwo = 13;

constexpr bool LengthsAreRight() {
  for (int i = 0; i < 23; ++i) {
    int n = 0;
    while (FragmentTable[i].text[n] != '\0') ++n;
    if (n != (i < kTwo ? 2 : 3)) return false;
  }
  return true;
}
static_assert(LengthsAreRight(), "13 fragments of two characters, then 10 of three");

}  // namespace

const char* FragmentFor(uint8_t code) {
  for (const Fragment& f : FragmentTable)
    if (f.code == code) return f.text;
  return nullptr;
}

}  // namespace vx
