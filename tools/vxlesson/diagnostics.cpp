#include "tools/vxlesson/diagnostics.h"

namespace vx::vxlesson {

std::string FormatDiagnostic(const Diagnostic& d) {
  std::string out = d.file;
  if (d.line > 0) {
    out += ':' + std::to_string(d.line);
    if (d.column > 0) out += ':' + std::to_string(d.column);
  }
  out += ": ";
  if (d.warning) out += "warning: ";
  out += d.message;
  return out;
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
