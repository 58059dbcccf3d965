#include "tools/vxlesson/lint_glossary.h"

#include <string>
#include <vector>

#include "console/cp437.h"
#include "tools/vxlesson/glossary_parser.h"
#include "tools/vxlesson/lint_columns.h"
#include "tools/vxlesson/lint_sources.h"

namespace vx::vxlesson {

namespace {

constexpr const char* kGlossaryFile = "glossary.txt";

bool IsKept(const std::string& text) { return !text.empty() && text[0] == '|'; }

// The cells of a kept line, without its "|": one byte a character.
std::string KeptCells(const std::string& text) {
  std::string cells;
  if (!Utf8ToCp437(std::string_view(text).substr(1), &cells)) cells.clear();
  return cells;
}

void Warn(LintFindings* findings, const std::string& file, int line, int column) {
  findings->push_back(LintFinding{file, line, column,
                                  "line reaches the definition pane's right frame: keep it to " +
                                      std::to_string(kWrapColumns) + " columns, with a blank before the frame"});
}

// Paragraph lines are wrapped short of the frame; only a word as wide as
// the pane still reaches it.
void CheckWords(const SourceLine& line, const std::string& file, LintFindings* findings) {
  const std::string& t = line.text;
  size_t pos = t.rfind("@@", 0) == 0 ? 1 : 0;
  int column = static_cast<int>(pos) + 1;
  int word_column = 0, word_cells = 0;
  const auto end_word = [&] {
    if (word_cells >= kPaneColumns) Warn(findings, file, line.number, word_column);
    word_cells = 0;
  };
  while (pos < t.size()) {
    const char32_t cp = DecodeUtf8(t, &pos);
    if (cp == U' ') {
      end_word();
    } else {
      if (word_cells++ == 0) word_column = column;
    }
    ++column;
  }
  end_word();
}

}  // namespace

void LintGlossary(const std::filesystem::path& course_dir, LintFindings* findings) {
  const SourceText source = ReadForLint(course_dir / kGlossaryFile);
  const std::string file = (course_dir / kGlossaryFile).string();
  const std::vector<SourceLine>& lines = source.lines;
  size_t i = 0;
  while (i < lines.size()) {
    const std::string& t = lines[i].text;
    if (t.empty() || t[0] == ';' || (t[0] == '@' && t.rfind("@@", 0) != 0)) {
      ++i;
      continue;
    }
    if (!IsKept(t)) {
      CheckWords(lines[i], file, findings);
      ++i;
      continue;
    }
    // A table: the kept lines in a row.
    std::vector<std::string> block;
    const size_t first = i;
    for (; i < lines.size() && IsKept(lines[i].text); ++i) {
      block.push_back(KeptCells(lines[i].text));
      if (static_cast<int>(block.back().size()) >= kPaneColumns) Warn(findings, file, lines[i].number, 2 + kWrapColumns);
    }
    for (const ColumnFault& f : FindColumnFaults(block))
      findings->push_back(LintFinding{file, lines[first + f.row].number, 2 + f.cell,
                                      ColumnFaultMessage(f, "table column")});
  }
}

}  // namespace vx::vxlesson
