#include "lesson/lesson_codes.h"

// Placeholder until the decoder is built.
namespace vx {
void ExpandPageByte(uint8_t byte, ByteSource&, uint8_t* attribute, WorkingRow& row,
                    const ColorScheme&) {
  row.Append(byte, *attribute);
}
DefinitionByte ExpandDefinitionByte(uint8_t byte, ByteSource&, std::string& line) {
  if (byte == kLineEnd) return DefinitionByte::kEndOfLine;
  if (byte == kEndMark) return DefinitionByte::kEndOfDefinition;
  if (line.size() < 80) line.push_back(static_cast<char>(byte));
  return DefinitionByte::kAppended;
}
}  // namespace vx
