#pragma once
// The progress commands of vxtutor: the learner's own report (--progress,
// --progress --reset) and the teacher's report over learner folders
// (--report DIR... [--html FILE]). Each returns the program's exit status.
#include <iosfwd>
#include <string>
#include <vector>

namespace vx::progress {

// How --progress draws its bars: as the locale of the environment says
// (block characters in a UTF-8 locale, '#' and '.' in any other), or fixed.
enum class BarGlyphs { kLocale, kUnicode, kAscii };

struct ProgressOptions {
  bool reset = false;  // start the record afresh, keeping the old one
  bool yes = false;    // without asking
  BarGlyphs glyphs = BarGlyphs::kLocale;
};

// `learner_folder` is where the tutor keeps the learner's files; the course
// index is looked for there, then the way the tutor looks for it, then in
// `course_folder` (the installed course, "" for none). The record is the one
// the tutor writes: beside the session file it finds.
int RunProgressCommand(const ProgressOptions& options, const std::string& learner_folder,
                       const std::string& course_folder, std::istream& in, std::ostream& out, std::ostream& err);

struct ReportOptions {
  std::vector<std::string> folders;  // one learner each: a learner folder or a record file
  std::string html_file;             // "" for none
  std::string course_folder;         // the installed course, for folders without an index ("" for none)
};

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vx::progress
