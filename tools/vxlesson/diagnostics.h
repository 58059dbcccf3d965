#pragma once
// Messages for course authors: "file:line:column: message", every one of a
// run collected before anything is written.
#include <string>
#include <vector>

namespace vx::vxlesson {

struct Diagnostic {
  std::string file;  // as the author names it (course folder joined with the file)
  int line = 0;      // 1-based; 0 when the message concerns the whole file
  int column = 0;    // 1-based, in characters
  std::string message;
  bool warning = false;
};

std::string FormatDiagnostic(const Diagnostic& d);

class Diagnostics {
 public:
  void Error(const std::string& file, int line, int column, std::string message);
  void Warning(const std::string& file, int line, int column, std::string message);
  // Strict runs turn warnings into errors.
  void set_strict(bool strict) { strict_ = strict; }

  bool has_errors() const { return errors_ > 0; }
  const std::vector<Diagnostic>& all() const { return list_; }

 private:
  std::vector<Diagnostic> list_;
  int errors_ = 0;
  bool strict_ = false;
};

}  // namespace vx::vxlesson
