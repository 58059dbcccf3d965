#pragma once
// Messages for course authors: "file:line:column: message", every one of a
// run collected before anything is written.
#include <string>
#include <string_view>
#include <vector>

namespace vx::vxlesson {

struct Diagnostic {
  std::string file;  // as the author names it (course folder joined with the file)
  int line = 0;      // 1-based; 0 when the message concerns the whole file
  int column = 0;    // 1-based, in characters
  std::string message;
  bool warning = false;
};

// The message line; control characters in it (from file names or sources)
// are shown escaped, never sent to the terminal.
std::string FormatDiagnostic(const Diagnostic& d);

// `text` with every control character (0 to 31 and 127) written as \xNN.
std::string Printable(std::string_view text);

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
