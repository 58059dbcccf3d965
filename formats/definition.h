#pragma once
// A glossary definition in the lesson file: two characters that are skipped
// (the line end before it), then its lines in the lesson byte codes, ended by
// the end mark. Shown by the glossary, checked and unpacked by vxlesson.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "files/data_file.h"

namespace vx {

struct Definition {
  std::vector<std::string> lines;  // every line that had its line end, in order
  std::string unterminated;        // what followed the last line end (never shown)
  bool complete = false;           // ended by the end mark, not by the end of the data
  bool found = false;              // the offset could be reached
};

// Decodes the definition at `offset`, reading at most `max_lines` lines.
Definition DecodeDefinitionAt(ByteSource& in, int32_t offset, int max_lines = INT_MAX);

// How one line of a definition ended.
enum class DefinitionLineEnd { kNextLine, kEndOfDefinition, kEndOfData };

// Reads one line from the source's position into *line (cleared first).
// From a position where a line begins, what follows depends on that position
// alone, so a reader may share it between the definitions that reach it.
DefinitionLineEnd DecodeDefinitionLine(ByteSource& in, std::string* line);

}  // namespace vx
