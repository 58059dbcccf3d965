#include "tools/vxlesson/lint_answers.h"

#include <algorithm>

#include "tools/vxlesson/lint_sources.h"

namespace vx::vxlesson {

namespace {

struct BankQuestion {
  std::string file;
  int line = 0;
  std::string text;  // normalised
  std::vector<std::string> answers;
};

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
    if (!t.empty() && t[0] == ';') continue;
    if (t.rfind("@@", 0) != 0 && !t.empty() && t[0] == '@') {
      const std::string word = t.substr(0, t.find(' '));
      if (word == "@question") {
        finish();
        out->push_back(BankQuestion{source.name, line.number, {}, {}});
        q = &out->back();
        in_text = true;
      } else if (word == "@answer" && q != nullptr) {
        q->answers.push_back(Trimmed(t.substr(word.size())));
        in_text = false;
      } else if (word == "@right" || word == "@wrong" || word == "@bank") {
        in_text = false;
      }
      continue;
    }
    if (in_text) text += ' ' + t;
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

}  // namespace

void LintAnswers(const Course& course, const std::filesystem::path& course_dir, LintFindings* findings) {
  std::vector<BankQuestion> questions;
  for (const std::string& rel : CourseTextFiles(course_dir, "tests"))
    ReadBankQuestions(ReadForLint(course_dir / rel), &questions);

  for (const Topic& topic : course.topics) {
    for (const Page& page : topic.pages) {
      if (page.type != PageType::kQuestion) continue;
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
