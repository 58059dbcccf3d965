// A colour record made of any bytes, decoded in memory as the tutor and as
// VX TEST decode it, then every role stepped in the colour setup: a stepped colour always ends in
// 1..127 and apart from the other roles, whatever the file held.
#include "fuzz/fuzz_support.h"
#include "menus/color_setup.h"
#include "formats/color_record.h"
#include "shell/tutor_parts.h"

namespace {

int16_t RoleColor(const vx::ColorScheme& c, int role) {
  switch (role) {
    case 1: return c.text;
    case 2: return c.selection;
    case 3: return c.cursor;
    default: return c.glossary;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const std::string bytes = fuzz::Bytes(data, size);
  // The tutor takes a whole record or keeps its defaults; VX TEST takes the
  // four colours. From a whole record both take the same colours.
  fuzz::FuzzTutor h;
  if (!DecodeColorRecord(bytes, kColorRecordSize, &h.tutor.colors)) h.tutor.colors = ColorScheme{};
  ColorScheme test_colors;
  const bool test_read = DecodeColorRecord(bytes, kColorBytes, &test_colors);
  if (test_read != (size >= static_cast<size_t>(kColorBytes))) std::abort();
  if (size >= static_cast<size_t>(kColorRecordSize) &&
      (test_colors.text != h.tutor.colors.text || test_colors.cursor != h.tutor.colors.cursor ||
       test_colors.selection != h.tutor.colors.selection || test_colors.glossary != h.tutor.colors.glossary))
    std::abort();

  // Each role steps the way the input's bytes say, then keeps the colour.
  for (int role = 1; role <= 4; ++role) {
    for (size_t i = 0; i < size && i < 8; ++i) {
      constexpr int kSteps[4] = {key::kUp, key::kDown, key::kPgUp, key::kPgDn};
      h.platform.PushKey(kSteps[(data[i] >> (role * 2 - 2)) & 3]);
    }
    h.platform.PushKey(key::kEnter);
    if (!fuzz::RunScripted([&] { ColorSetup(h.tutor.con, h.tutor.colors, h.tutor.files, static_cast<vx::ColorRole>(role)); })) std::abort();
    if (size == 0) continue;  // no step: the colour stays as loaded
    const int value = RoleColor(h.tutor.colors, role);
    if (value < 1 || value > 127) std::abort();
    for (int other = 1; other <= 4; ++other)
      if (other != role && RoleColor(h.tutor.colors, other) == value) std::abort();
  }
  return 0;
}
