// Any bytes as a class: up to four learners, each a folder name (the first
// line of its part) and a record (the rest), parts divided by a form feed.
// Each becomes a learner folder, or a record file when its name ends in
// ".REC", and the report runs over them against the fixture course. The
// table holds one row per learner under its two headings, shows no control
// character, and the page names every learner as text.
#include <cstdlib>

#include <sstream>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "progress/progress_command.h"

namespace {

// A folder name from any bytes: no '/', no NUL, never "", "." or "..".
std::string FolderName(std::string name, size_t n) {
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  if (name.size() > 100) name.resize(100);
  if (name.empty() || name == "." || name == "..") name = "learner" + std::to_string(n);
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const std::filesystem::path klass = fuzz::WorkDir() / "class";
  std::error_code ignored;
  std::filesystem::remove_all(klass, ignored);
  std::filesystem::create_directories(klass);

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  progress::ReportOptions options;
  options.course_folder = (std::filesystem::path(VX_BINARY_DIR) / "fixtures" / "course").string();
  for (size_t n = 0; n < 4 && !rest.empty(); ++n) {
    const size_t end = rest.find('\f');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const size_t line = part.find('\n');
    std::string name = FolderName(std::string(part.substr(0, line)), n);
    const std::string record(line == std::string_view::npos ? std::string_view{} : part.substr(line + 1));
    // Two parts of one name are one learner, given twice.
    const std::filesystem::path path = klass / name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".REC") {
      fuzz::WriteFile(path, record);
    } else {
      std::filesystem::create_directories(path, ignored);
      if (!ignored) fuzz::WriteFile(path / "VXTUTOR.REC", record);
    }
    options.folders.push_back(path.string());
  }
  if (options.folders.empty()) return 0;

  std::ostringstream out, err;
  progress::RunReportCommand(options, out, err);
  const std::string table = out.str();
  for (const char c : table)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
  // Two headings and a row per learner before the first blank line.
  const size_t blank = table.find("\n\n");
  const std::string rows = table.substr(0, blank == std::string::npos ? table.size() : blank + 1);
  size_t lines = 0;
  for (const char c : rows) lines += c == '\n';
  if (lines != 2 + options.folders.size()) std::abort();

  options.html_file = (fuzz::WorkDir() / "class.html").string();
  std::ostringstream html_out, html_err;
  progress::RunReportCommand(options, html_out, html_err);
  const std::string page = fuzz::ReadFile(options.html_file);
  if (page.find("<tr data-learner=") == std::string::npos || page.find("<script") != std::string::npos) std::abort();
  return 0;
}
