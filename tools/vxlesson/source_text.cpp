#include "tools/vxlesson/source_text.h"

#include <cerrno>

#include "console/cp437.h"
#include "files/safe_file.h"

namespace vx::vxlesson {

bool ReadWholeFile(const std::filesystem::path& path, std::string* bytes, std::string* why) {
  if (vx::ReadWholeFile(path.string(), kMaxSourceSize, bytes)) return true;
  if (why) {
    *why = errno == EFBIG                     ? "too large"
           : errno == EINVAL || errno == EISDIR ? "not a regular file"
                                                : "cannot read the file";
  }
  return false;
}

namespace {

// Checks one line for what no source may hold, column by column.
void CheckLineBytes(const SourceLine& line, const std::string& name, Diagnostics& diags) {
  size_t pos = 0;
  int column = 1;
  while (pos < line.text.size()) {
    const char32_t cp = DecodeUtf8(line.text, &pos);
    if (cp == static_cast<char32_t>(-1)) {
      diags.Error(name, line.number, column, "invalid UTF-8");
      return;
    }
    if (cp == U'\r') diags.Error(name, line.number, column, "carriage return inside a line");
    ++column;
  }
}

}  // namespace

void SplitSourceText(const std::string& bytes, const std::string& name, SourceText* out,
                     Diagnostics& diags) {
  out->name = name;
  out->lines.clear();
  size_t start = 0;
  int number = 1;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    SourceLine line{number++, bytes.substr(start, end - start)};
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    CheckLineBytes(line, name, diags);
    out->lines.push_back(std::move(line));
    start = end + 1;
  }
}

bool LoadSourceText(const std::filesystem::path& path, const std::string& name, SourceText* out,
                    Diagnostics& diags) {
  std::string bytes;
  std::string why;
  if (!ReadWholeFile(path, &bytes, &why)) {
    diags.Error(name, 0, 0, why);
    return false;
  }
  SplitSourceText(bytes, name, out, diags);
  return true;
}

}  // namespace vx::vxlesson
