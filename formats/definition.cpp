/*
 * Expands a glossary definition into text lines: DecodeDefinitionAt seeks and skips two bytes,
 * then calls DecodeDefinitionLine repeatedly, each call continuing where the last left the source.
 */
#include "formats/definition.h"

#include "formats/lesson_codes.h"

namespace vx {

DefinitionLineEnd DecodeDefinitionLine(ByteSource& in, std::string* line) {
  line->clear();
  for (;;) {
    const int c = in.Get();
    if (c < 0) return DefinitionLineEnd::kEndOfData;  // the end of the file ends a definition
    // May take a second byte, a run's count, so a count equal to the end mark ends nothing.
    const DefinitionByte what = ExpandDefinitionByte(static_cast<uint8_t>(c), in, *line);
    if (what == DefinitionByte::kEndOfDefinition) return DefinitionLineEnd::kEndOfDefinition;
    if (what == DefinitionByte::kEndOfLine) return DefinitionLineEnd::kNextLine;
  }
}

Definition DecodeDefinitionAt(ByteSource& in, int32_t offset, int max_lines) {
  Definition d;
  if (!in.Seek(offset)) return d;
  d.found = true;
  in.Get();
  in.Get();
  std::string line;
  while (static_cast<int>(d.lines.size()) < max_lines) {
    const DefinitionLineEnd end = DecodeDefinitionLine(in, &line);
    if (end != DefinitionLineEnd::kNextLine) {
      d.complete = end == DefinitionLineEnd::kEndOfDefinition;
      break;
    }
    d.lines.push_back(line);
    // Without this, stopping at max_lines would report the last stored line as unterminated too.
    line.clear();
  }
  d.unterminated = line;
  return d;
}

}  // namespace vx
