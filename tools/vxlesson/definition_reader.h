#pragma once
// The glossary definitions of one lesson file, as DecodeDefinitionAt gives
// them, for the check and unpack that read every term's. Each line is decoded
// once: a definition that runs into lines another one already reached takes
// them from there, so a damaged index whose offsets all run on to the end of
// the file costs one pass over it, not one per term.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "formats/definition.h"
#include "files/memory_source.h"

namespace vx::vxlesson {

class DefinitionReader {
 public:
  explicit DefinitionReader(const std::string& txt) : in_(txt) {}

  // The whole definition at `offset`, every line of it.
  Definition At(int32_t offset);

 private:
  struct Line {
    std::string text;  // the line, or what came before the end
    DefinitionLineEnd end;
    int32_t next;  // where the following line begins (for kNextLine)
  };
  const Line& LineAt(int32_t start);

  MemorySource in_;
  std::unordered_map<int32_t, Line> lines_;  // by the position each begins at
};

}  // namespace vx::vxlesson
