/*
 * Turns the scheme's four colours into file bytes and back; decoding never looks at the closing
 * byte's value.
 */
#include "formats/color_record.h"

namespace vx {

std::string EncodeColorRecord(const ColorScheme& c) {
  const char record[kColorRecordSize] = {static_cast<char>(c.text), static_cast<char>(c.cursor),
                                         static_cast<char>(c.selection), static_cast<char>(c.glossary), 0};
  // Explicit length, since a 0 byte would otherwise end the string early.
  return std::string(record, kColorRecordSize);
}

bool DecodeColorRecord(std::string_view bytes, int required, ColorScheme* colors) {
  // Keeps the four reads below in range for any `required`.
  if (required < kColorBytes) required = kColorBytes;
  if (bytes.size() < static_cast<size_t>(required)) return false;
  colors->text = static_cast<signed char>(bytes[0]);
  colors->cursor = static_cast<signed char>(bytes[1]);
  colors->selection = static_cast<signed char>(bytes[2]);
  colors->glossary = static_cast<signed char>(bytes[3]);
  return true;
}

}  // namespace vx
