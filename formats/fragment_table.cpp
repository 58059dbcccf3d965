#include "formats/fragment_table.h"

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

// Every byte of a page or definition is looked up here: one load per byte,
// not a walk over the table.
struct ByCode {
  const char* text[256] = {};
  constexpr ByCode() {
    for (const Fragment& f : FragmentTable) text[f.code] = f.text;
  }
};
constexpr ByCode kByCode;

}  // namespace

const char* FragmentFor(uint8_t code) { return kByCode.text[code]; }

}  // namespace vx
