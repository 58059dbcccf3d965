#pragma once
#include <cstdint>

namespace vx {

// The four colours every screen draws with. Bars and help lines use the
// selection colour with key names in the cursor colour.
struct ColorScheme {
  int16_t text = 7;
  int16_t selection = 15;
  int16_t cursor = 120;
  int16_t glossary = 14;
};

}  // namespace vx
