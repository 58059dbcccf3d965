#include "tools/vxlesson/lint_answers.h"

#include <algorithm>
#include <set>

#include "tools/vxlesson/lint_sources.h"

namespace vx::vxlesson {

namespace {

struct BankQuestion {
  std::string file;
  int line = 0;
  std::string text;  // normalised
  std::vector<std::string> answers;
  std::string raw;                // the question as typed, lines joined
  std::vector<int> answer_lines;  // the source line of each answer
  bool marked = false;            // the answer stands in the question on purpose
};

// A comment in a question page or a bank question that says its answer
// stands in its own words on purpose.
// A reason may follow it.
constexpr const char* kAnswerShownMark = "; lint: answer in question";

// Words of letters and digits, in small letters, one blank between: the
// question's wording without its layout and punctuation.
std::string Normalised(const std::string& text) {
  std::string out;
  bool gap = false;
  for (unsigned char c : text) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!word) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool IsAnswerShownMark(const std::string& line) { return line.rfind(kAnswerShownMark, 0) == 0; }

// The typed questions of one bank source, with where they start.
void ReadBankQuestions(const SourceText& source, std::vector<BankQuestion>* out) {
  BankQuestion* q = nullptr;
  bool in_text = false;
  std::string text;
  const auto finish = [&] {
    if (q != nullptr) q->text = Normalised(text);
    if (q != nullptr && q->answers.empty()) out->pop_back();
    q = nullptr;
    text.clear();
  };
  for (const SourceLine& line : source.lines) {
    const std::string& t = line.text;
    if (q != nullptr && IsAnswerShownMark(t)) q->marked = true;
    if (!t.empty() && t[0] == ';') continue;
    if (t.rfind("@@", 0) != 0 && !t.empty() && t[0] == '@') {
      const std::string word = t.substr(0, t.find(' '));
      if (word == "@question") {
        finish();
        out->push_back(BankQuestion{source.name, line.number, {}, {}, {}, {}, false});
        q = &out->back();
        in_text = true;
      } else if (word == "@answer" && q != nullptr) {
        q->answers.push_back(Trimmed(t.substr(word.size())));
        q->answer_lines.push_back(line.number);
        in_text = false;
      } else if (word == "@right" || word == "@wrong" || word == "@bank") {
        in_text = false;
      }
      continue;
    }
    if (in_text) {
      text += ' ' + t;
      q->raw += ' ' + t;
    }
  }
  finish();
}

std::string PageText(const Page& page) {
  std::string text;
  for (const PageRow& row : page.rows) {
    text += ' ';
    for (const Cell& c : row.cells) text += static_cast<char>(c.ch);
  }
  return Normalised(text);
}

bool SameQuestion(const BankQuestion& q, const Page& page, const std::string& page_text) {
  if (!q.answers.empty() && !page.answers.empty() && q.answers[0] == page.answers[0]) return true;
  return !q.text.empty() && (' ' + page_text + ' ').find(' ' + q.text + ' ') != std::string::npos;
}

// The answers of `a` that `b` does not take, quoted, or "" when none.
std::string Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::string out;
  for (const std::string& x : a) {
    if (std::find(b.begin(), b.end(), x) != b.end()) continue;
    out += (out.empty() ? "\"" : ", \"") + x + "\"";
  }
  return out;
}

// Rows indented this far set out an example (a command, what DOS prints),
// not the question's own words.
constexpr int kExampleIndent = 4;

void AddWords(const std::string& text, std::set<std::string>* words) {
  const std::string norm = Normalised(text);
  size_t start = 0;
  while (start < norm.size()) {
    size_t end = norm.find(' ', start);
    if (end == std::string::npos) end = norm.size();
    words->insert(norm.substr(start, end - start));
    start = end + 1;
  }
}

// The question's own words, in small letters: text in double quotes and
// highlighted text (a command the question quotes) and example rows left out,
// for there an answer may stand, as in "find the mistake".
std::set<std::string> ProseWords(const Page& page) {
  std::set<std::string> words;
  bool quoted = false;
  for (const PageRow& row : page.rows) {
    size_t first = 0;
    while (first < row.cells.size() && row.cells[first].ch == ' ') ++first;
    if (first >= row.cells.size() || first >= static_cast<size_t>(kExampleIndent)) continue;
    std::string text;
    for (const Cell& c : row.cells) {
      if (c.ch == '"') quoted = !quoted;
      const bool highlighted = c.role == Role::kCursor || c.role == Role::kCursorBlink;
      text += quoted || highlighted ? ' ' : static_cast<char>(c.ch);
    }
    AddWords(text, &words);
  }
  return words;
}

std::set<std::string> ProseWords(const std::string& raw) {
  std::string text;
  bool quoted = false;
  for (char c : raw) {
    if (c == '"') quoted = !quoted;
    text += quoted ? ' ' : c;
  }
  std::set<std::string> words;
  AddWords(text, &words);
  return words;
}

// An answer of one word (letters and digits, a device's colon allowed) that
// the question's words hold, singular or plural. Answers such as *.TXT or
// .28 are patterns and figures, not words, and are left alone.
bool GivenAway(const std::string& answer, const std::set<std::string>& words) {
  std::string a = answer;
  if (!a.empty() && a.back() == ':') a.pop_back();
  if (a.size() < 2) return false;
  for (unsigned char c : a)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  const std::string w = Normalised(a);
  if (words.count(w) != 0 || words.count(w + "s") != 0) return true;
  return w.size() > 2 && w.back() == 's' && words.count(w.substr(0, w.size() - 1)) != 0;
}

void WarnGivenAway(const std::string& file, int line, const std::string& answer, LintFindings* findings) {
  findings->push_back(LintFinding{file, line, 9,
                                  "the answer \"" + answer +
                                      "\" stands in the question's own words and gives itself away "
                                      "(a deliberate case is marked \"" + std::string(kAnswerShownMark) + "\")"});
}

bool IsPageStart(const std::string& t) {
  return t.rfind("@page", 0) == 0 || t.rfind("@topic", 0) == 0 || t.rfind("@variant", 0) == 0;
}

// Lesson question pages whose one-word answer the question itself names.
void LintPageGiveaways(const Page& page, SourceCache* sources, LintFindings* findings) {
  const SourceText* source = sources->Get(page.file);
  std::vector<const SourceLine*> lines;  // the page's own source lines
  for (size_t i = static_cast<size_t>(page.line); i < source->lines.size(); ++i) {
    if (IsPageStart(source->lines[i].text)) break;
    lines.push_back(&source->lines[i]);
  }
  for (const SourceLine* l : lines)
    if (IsAnswerShownMark(l->text)) return;
  const std::set<std::string> words = ProseWords(page);
  for (const std::string& answer : page.answers) {
    if (!GivenAway(answer, words)) continue;
    int at = page.line;
    for (const SourceLine* l : lines)
      if (l->text.rfind("@answer", 0) == 0 && Trimmed(l->text.substr(7)) == answer) at = l->number;
    WarnGivenAway(page.file, at, answer, findings);
  }
}

}  // namespace

void LintAnswers(const Course& course, const std::filesystem::path& course_dir, LintFindings* findings) {
  std::vector<BankQuestion> questions;
  for (const std::string& rel : CourseTextFiles(course_dir, "tests"))
    ReadBankQuestions(ReadForLint(course_dir / rel), &questions);

  for (const BankQuestion& q : questions) {
    if (q.marked) continue;
    const std::set<std::string> words = ProseWords(q.raw);
    for (size_t i = 0; i < q.answers.size(); ++i)
      if (GivenAway(q.answers[i], words)) WarnGivenAway(q.file, q.answer_lines[i], q.answers[i], findings);
  }

  SourceCache sources;
  for (const Topic& topic : course.topics) {
    for (const Page& page : topic.pages) {
      if (page.type != PageType::kQuestion) continue;
      LintPageGiveaways(page, &sources, findings);
      const std::string page_text = PageText(page);
      for (const BankQuestion& q : questions) {
        if (!SameQuestion(q, page, page_text)) continue;
        const std::string only_lesson = Missing(page.answers, q.answers);
        const std::string only_bank = Missing(q.answers, page.answers);
        if (only_lesson.empty() && only_bank.empty()) continue;
        std::string message = "the same question at " + page.file + ":" + std::to_string(page.line) +
                              " accepts other answers:";
        if (!only_lesson.empty()) message += " only the lesson takes " + only_lesson + ";";
        if (!only_bank.empty()) message += " only the test takes " + only_bank + ";";
        message.pop_back();
        findings->push_back(LintFinding{q.file, q.line, 1, message});
      }
    }
  }
}

}  // namespace vx::vxlesson
