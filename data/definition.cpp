#include "data/definition.h"

#include "data/lesson_codes.h"

namespace vx {

Definition DecodeDefinitionAt(ByteSource& in, int32_t offset, int max_lines) {
  Definition d;
  if (!in.Seek(offset)) return d;
  d.found = true;
  in.Get();
  in.Get();
  std::string line;
  while (static_cast<int>(d.lines.size()) < max_lines) {
    const int c = in.Get();
    if (c < 0) break;  // the end of the file ends a definition
    const DefinitionByte what = ExpandDefinitionByte(static_cast<uint8_t>(c), in, line);
    if (what == DefinitionByte::kEndOfDefinition) {
      d.complete = true;
      break;
    }
    if (what == DefinitionByte::kEndOfLine) {
      d.lines.push_back(line);
      line.clear();
    }
  }
  d.unterminated = line;
  return d;
}

}  // namespace vx
