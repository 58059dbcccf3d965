#include "tools/vxlesson/definition_reader.h"

namespace vx::vxlesson {

const DefinitionReader::Line& DefinitionReader::LineAt(int32_t start) {
  const auto known = lines_.find(start);
  if (known != lines_.end()) return known->second;
  in_.Seek(start);
  Line line;
  line.end = DecodeDefinitionLine(in_, &line.text);
  line.next = in_.Tell();
  return lines_.emplace(start, std::move(line)).first->second;
}

Definition DefinitionReader::At(int32_t offset) {
  Definition d;
  if (!in_.Seek(offset)) return d;
  d.found = true;
  in_.Get();
  in_.Get();
  for (int32_t start = in_.Tell();;) {
    const Line& line = LineAt(start);
    if (line.end != DefinitionLineEnd::kNextLine) {
      d.complete = line.end == DefinitionLineEnd::kEndOfDefinition;
      d.unterminated = line.text;
      return d;
    }
    d.lines.push_back(line.text);
    start = line.next;
  }
}

}  // namespace vx::vxlesson
