#include "tools/vxlesson/diagnostics.h"

namespace vx::vxlesson {

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatDiagnostic(const Diagnostic& d) {
  std::string out = d.file;
  if (d.line > 0) {
    out += ':' + std::to_string(d.line);
    if (d.column > 0) out += ':' + std::to_string(d.column);
  }
  out += ": ";
  if (d.warning) out += "warning: ";
  out += d.message;
  return Printable(out);
}

void Diagnostics::Error(const std::string& file, int line, int column, std::string message) {
  list_.push_back(Diagnostic{file, line, column, std::move(message), false});
  ++errors_;
}

void Diagnostics::Warning(const std::string& file, int line, int column, std::string message) {
  if (strict_) {
    Error(file, line, column, std::move(message));
    return;
  }
  list_.push_back(Diagnostic{file, line, column, std::move(message), true});
}

}  // namespace vx::vxlesson
