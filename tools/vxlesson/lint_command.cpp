#include "tools/vxlesson/lint_command.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#include "tools/vxlesson/course_reader.h"
#include "tools/vxlesson/lint_answers.h"
#include "tools/vxlesson/lint_boxes.h"
#include "tools/vxlesson/lint_columns.h"
#include "tools/vxlesson/lint_glossary.h"
#include "tools/vxlesson/lint_page_fill.h"
#include "tools/vxlesson/lint_page_view.h"
#include "tools/vxlesson/lint_sources.h"

namespace vx::vxlesson {

namespace {

void LintPages(const Topic& topic, SourceCache* sources, LintFindings* findings) {
  for (const Page& page : topic.pages) {
    const PageView view(page, sources->Get(page.file));
    LintBoxes(view, findings);
    LintColumns(view, findings);
    LintPageFill(view, findings);
  }
}

}  // namespace

bool LintCourse(const std::filesystem::path& course_dir, LintFindings* findings, WordList* unknown,
                std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(course_dir, ec)) {
    err << course_dir.string() << ": not a course folder\n";
    return false;
  }
  Diagnostics diags;
  Course course;
  ReadCourse(course_dir, &course, diags);
  if (diags.has_errors()) {
    for (const Diagnostic& d : diags.all())
      if (!d.warning) err << FormatDiagnostic(d) << '\n';
    err << "vxlesson lint: the course has errors; the build lists them all\n";
    return false;
  }
  SourceCache sources;
  for (const Topic& topic : course.topics) LintPages(topic, &sources, findings);
  for (const Topic& variant : course.variants) LintPages(variant, &sources, findings);
  LintAnswers(course, course_dir, findings);
  LintGlossary(course_dir, findings);

  WordList known;
  const std::filesystem::path list = course_dir / kWordListFile;
  if (ReadWordList(list, &known)) {
    LintWords(course_dir, known, findings, unknown);
  } else {
    // Every word is unknown then: one warning, and --new-words lists them all
    // to start the list from.
    findings->push_back(LintFinding{list.string(), 0, 0, "no word list: the spelling is not checked"});
    LintFindings each_word;
    LintWords(course_dir, known, &each_word, unknown);
  }

  std::stable_sort(findings->begin(), findings->end(), [](const LintFinding& a, const LintFinding& b) {
    return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
  });
  return true;
}

int RunLint(const std::filesystem::path& course_dir, bool new_words, std::ostream& out, std::ostream& err) {
  LintFindings findings;
  WordList unknown;
  if (!LintCourse(course_dir, &findings, &unknown, err)) return 1;
  if (new_words) {
    for (const std::string& w : unknown) out << w << '\n';
    return unknown.empty() ? 0 : 1;
  }
  for (const LintFinding& f : findings) out << FormatFinding(f) << '\n';
  if (!findings.empty())
    err << findings.size() << (findings.size() == 1 ? " warning" : " warnings") << '\n';
  return findings.empty() ? 0 : 1;
}

constexpr const char* kLintHelp =
    "usage: vxlesson lint COURSE_DIR [--new-words]\n"
    "Reads the course sources in COURSE_DIR and lists, as file:line:column: warning:\n"
    "message, what the build accepts but a reader would trip over: text touching or\n"
    "overwriting a box border, box edges and corners that do not meet, text on the\n"
    "page label's row, continuation pages of fewer than three lines, columns and\n"
    "hanging indents out of line, glossary lines that reach the pane's frame and\n"
    "glossary tables out of line, a question that a lesson and a VX TEST bank\n"
    "answer differently, a one-word answer that the question names itself, and\n"
    "words that are not in COURSE_DIR/words.txt. Exit status 0 when there is\n"
    "none, 1 otherwise.\n"
    "  --new-words  list only the unknown words, one a line, sorted (to review\n"
    "               and add to words.txt)\n";

int LintMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  bool new_words = false;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << kLintHelp;
      return 0;
    }
    if (a == "--new-words") {
      new_words = true;
    } else if (!a.empty() && a[0] == '-') {
      err << "vxlesson: unknown option " << a << '\n' << kLintHelp;
      return 2;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 1) {
    err << "vxlesson: lint needs COURSE_DIR\n" << kLintHelp;
    return 2;
  }
  return RunLint(positional[0], new_words, out, err);
}

}  // namespace vx::vxlesson
