#pragma once
// A course source file as lines of UTF-8 text, with their line numbers.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/vxlesson/diagnostics.h"

namespace vx::vxlesson {

struct SourceLine {
  int number = 0;    // 1-based
  std::string text;  // UTF-8, without its line end
};

struct SourceText {
  std::string name;  // as shown in messages
  std::vector<SourceLine> lines;
};

// Reads a whole file; a CR LF line end is taken like LF. Reports invalid
// UTF-8 and stray CRs. False (with an error) when it cannot be read.
bool LoadSourceText(const std::filesystem::path& path, const std::string& name, SourceText* out,
                    Diagnostics& diags);

// The same, from bytes already in memory (tests).
void SplitSourceText(const std::string& bytes, const std::string& name, SourceText* out,
                     Diagnostics& diags);

// Far above any real source or compiled file; a device or a runaway file
// stops here instead of filling the memory.
constexpr size_t kMaxSourceSize = size_t{16} << 20;

// A whole regular file of at most kMaxSourceSize bytes. On failure `why`
// (when given) says "too large", "not a regular file" or "cannot read the file".
bool ReadWholeFile(const std::filesystem::path& path, std::string* bytes, std::string* why = nullptr);

}  // namespace vx::vxlesson
