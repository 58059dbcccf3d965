#include "tools/vxlesson/glossary_parser.h"

#include <map>
#include <string>
#include <vector>

#include "glossary/glossary_terms.h"

namespace vx::vxlesson {

namespace {

// The names, trimmed once: every definition written, checked or unpacked
// looks its term's name up.
const std::vector<std::string>& TermNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int term = 0; term < kTermCount; ++term) {
      std::string name = GlossaryTerms[term];
      while (!name.empty() && name.back() == ' ') name.pop_back();
      out.push_back(name);
    }
    return out;
  }();
  return names;
}

int FindTerm(const std::string& name) {
  static const std::map<std::string, int> by_name = [] {
    std::map<std::string, int> out;
    for (int term = kTermCount - 1; term >= 0; --term) out[TermNames()[term]] = term;  // the first of equals wins
    return out;
  }();
  const auto it = by_name.find(name);
  return it == by_name.end() ? -1 : it->second;
}

}  // namespace

const std::string& TermName(int term) { return TermNames()[term]; }

namespace {

class GlossaryParser {
 public:
  GlossaryParser(const SourceText& text, Course* course, Diagnostics& diags)
      : text_(text), course_(course), diags_(diags) {}

  void Run() {
    for (const SourceLine& line : text_.lines) Line(line);
    Finish();
  }

 private:
  void Line(const SourceLine& line) {
    const std::string& t = line.text;
    if (!t.empty() && t[0] == ';') return;
    if (t.rfind("@term", 0) == 0 && (t.size() == 5 || t[5] == ' ')) {
      Finish();
      StartTerm(line);
      return;
    }
    if (t.rfind("@@", 0) != 0 && !t.empty() && t[0] == '@') {
      diags_.Error(text_.name, line.number, 1, "unknown directive in the glossary: use @term NAME");
      return;
    }
    if (term_ < 0) {
      if (t.find_first_not_of(' ') != std::string::npos && !skipping_)
        diags_.Error(text_.name, line.number, 1, "text before the first @term");
      return;
    }
    Text(line, t.rfind("@@", 0) == 0 ? 1 : 0);
  }

  void StartTerm(const SourceLine& line) {
    std::string name = line.text.substr(5);
    name.erase(0, name.find_first_not_of(' '));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    term_ = FindTerm(name);
    skipping_ = term_ < 0;
    if (term_ < 0) {
      diags_.Error(text_.name, line.number, 7,
                   "unknown term \"" + name + "\": the name must be the glossary list's exactly");
      return;
    }
    if (course_->has_definition[term_]) {
      diags_.Error(text_.name, line.number, 7,
                   "a second definition of \"" + name + "\" (the first is at line " +
                       std::to_string(first_line_[term_]) + ")");
      term_ = -1;
      skipping_ = true;
      return;
    }
    first_line_[term_] = line.number;
    term_line_ = line.number;
    ok_ = true;
    lines_.clear();
    paragraph_.clear();
  }

  void Text(const SourceLine& line, size_t skip) {
    const std::string_view t = std::string_view(line.text).substr(skip);
    if (skip == 0 && t.empty()) {
      FlushParagraph();
      lines_.push_back("");
      return;
    }
    std::string bytes;
    TextPlace place{&text_.name, line.number, static_cast<int>(skip) + 1};
    const bool kept = skip == 0 && t[0] == '|';
    if (!ParsePlainText(kept ? t.substr(1) : t, TextPlace{place.file, place.line, kept ? 2 : place.first_column},
                        DefinitionByteProblem, "a definition", &bytes, diags_)) {
      ok_ = false;
      return;
    }
    if (kept) {
      FlushParagraph();
      if (static_cast<int>(bytes.size()) > kPaneColumns) {
        diags_.Error(text_.name, line.number, 2 + kPaneColumns,
                     "line wider than the definition pane (46 columns)");
        ok_ = false;
      }
      lines_.push_back(bytes);
      return;
    }
    size_t start = 0;
    while (start < bytes.size()) {
      while (start < bytes.size() && bytes[start] == ' ') ++start;
      size_t end = bytes.find(' ', start);
      if (end == std::string::npos) end = bytes.size();
      if (end > start) {
        if (static_cast<int>(end - start) > kPaneColumns) {
          diags_.Error(text_.name, line.number, static_cast<int>(skip + start) + 1,
                       "word wider than the definition pane (46 columns)");
          ok_ = false;
        }
        paragraph_.push_back(bytes.substr(start, end - start));
      }
      start = end;
    }
  }

  void FlushParagraph() {
    std::string row;
    for (const std::string& word : paragraph_) {
      if (!row.empty() && row.size() + 1 + word.size() > static_cast<size_t>(kWrapColumns)) {
        lines_.push_back(row);
        row.clear();
      }
      if (!row.empty()) row += ' ';
      row += word;
    }
    if (!row.empty()) lines_.push_back(row);
    paragraph_.clear();
  }

  void Finish() {
    if (term_ < 0) return;
    FlushParagraph();
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    size_t first = 0;
    while (first < lines_.size() && lines_[first].empty()) ++first;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(first));
    if (static_cast<int>(lines_.size()) > kPaneRows) {
      diags_.Error(text_.name, term_line_, 1,
                   "the definition of \"" + TermName(term_) + "\" takes " +
                       std::to_string(lines_.size()) + " rows: the pane holds 17");
      ok_ = false;
    }
    if (lines_.empty() && ok_) {
      diags_.Error(text_.name, term_line_, 1, "the definition of \"" + TermName(term_) + "\" is empty");
      ok_ = false;
    }
    course_->has_definition[term_] = true;
    if (ok_) course_->definitions[term_] = lines_;
    term_ = -1;
  }

  const SourceText& text_;
  Course* course_;
  Diagnostics& diags_;
  int term_ = -1;
  int term_line_ = 0;
  bool skipping_ = false;
  bool ok_ = true;
  std::vector<std::string> lines_;
  std::vector<std::string> paragraph_;
  int first_line_[kTermCount] = {};
};

}  // namespace

void ParseGlossary(const SourceText& text, Course* course, Diagnostics& diags) {
  GlossaryParser(text, course, diags).Run();
}

}  // namespace vx::vxlesson
