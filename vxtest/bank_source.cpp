#include "vxtest/bank_source.h"

#include <string_view>

#include "console/cp437.h"

namespace vx::testbank {
namespace {

enum class State { kNoBank, kInBank, kText, kItems };

class SourceParser {
 public:
  SourceParser(const std::string& file, Banks* banks, BankOrigins* origins,
               std::vector<Diagnostic>* errors)
      : file_(file), banks_(banks), origins_(origins), errors_(errors) {}

  void Line(int number, std::string_view raw);
  void Finish() { CloseQuestion(); }

 private:
  void Error(int line, int column, const std::string& message) {
    errors_->push_back(Diagnostic{file_, line, column, message});
  }
  bool ToCp437(int line, int first_column, std::string_view utf8, std::string* out);
  void Directive(int line, std::string_view word, std::string_view rest, int rest_column);
  void Item(int line, std::string_view word, const std::string& text, int column);
  void CloseQuestion();

  std::string file_;
  Banks* banks_;
  BankOrigins* origins_;
  std::vector<Diagnostic>* errors_;
  State state_ = State::kNoBank;
  Bank scratch_;  // questions outside any bank, or of a repeated bank
  Bank* bank_ = nullptr;
  Question question_;
  int question_line_ = 0;
  int rights_ = 0;
  std::vector<int> text_lines_;  // source line of each text line
};

// Columns count characters, not bytes.
int ColumnOfByte(std::string_view utf8, size_t index) {
  int column = 1;
  for (size_t i = 0; i < index && i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool SourceParser::ToCp437(int line, int first_column, std::string_view utf8, std::string* out) {
  size_t bad = 0;
  if (Utf8ToCp437(utf8, out, &bad)) return true;
  Error(line, first_column + ColumnOfByte(utf8, bad) - 1, "a character the PC cannot show");
  return false;
}

void SourceParser::Line(int number, std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  const size_t tab = raw.find('\t');
  if (tab != std::string_view::npos) {
    Error(number, ColumnOfByte(raw, tab), "a tab (use blanks)");
    return;
  }
  if (!raw.empty() && raw[0] == ';') return;
  if (!raw.empty() && raw[0] == '@' && (raw.size() < 2 || raw[1] != '@')) {
    const size_t blank = raw.find(' ');
    const std::string_view word = raw.substr(1, blank == std::string_view::npos ? raw.npos : blank - 1);
    const std::string_view rest = blank == std::string_view::npos ? "" : raw.substr(blank + 1);
    Directive(number, word, rest, ColumnOfByte(raw, blank == std::string_view::npos ? raw.size() : blank + 1));
    return;
  }
  std::string_view text = raw;
  int first_column = 1;
  if (text.size() >= 2 && text[0] == '@') {
    text.remove_prefix(1);
    first_column = 2;
  }
  const bool blank_line = TrimBlanks(text).empty();
  if (state_ == State::kText) {
    std::string line;
    if (!ToCp437(number, first_column, text, &line)) return;
    if (static_cast<int>(line.size()) > kMaxTextWidth) {
      Error(number, first_column + kMaxTextWidth, "a question line of more than 76 characters");
    }
    question_.text.push_back(blank_line ? std::string() : line);
    text_lines_.push_back(number);
  } else if (!blank_line) {
    Error(number, 1, state_ == State::kItems ? "text after the choices or answers of a question"
                                             : "text outside a question (start one with @question)");
  }
}

void SourceParser::Directive(int line, std::string_view word, std::string_view rest, int rest_column) {
  if (word == "bank") {
    CloseQuestion();
    const std::string name(TrimBlanks(rest));
    const int area = AreaIndex(name);
    state_ = State::kInBank;
    bank_ = &scratch_;
    if (area < 0) {
      Error(line, rest_column, "unknown bank \"" + name + "\" (HARDWARE, DOS or SOFTWARE)");
    } else if (!origins_->where[area].empty()) {
      Error(line, rest_column, "bank " + name + " already given at " + origins_->where[area]);
    } else {
      origins_->where[area] = file_ + ":" + std::to_string(line);
      bank_ = &(*banks_)[area];
      bank_->given = true;
    }
  } else if (word == "question") {
    CloseQuestion();
    if (state_ == State::kNoBank) Error(line, 1, "a question outside a bank (start one with @bank)");
    if (!bank_) bank_ = &scratch_;
    state_ = State::kText;
    question_ = Question{};
    question_line_ = line;
    rights_ = 0;
    text_lines_.clear();
  } else if (word == "right" || word == "wrong" || word == "answer") {
    const size_t lead = rest.find_first_not_of(' ');
    const int column = rest_column + (lead == rest.npos ? 0 : static_cast<int>(lead));
    std::string text;
    // An item with an error is still counted, so one fault gives one error.
    if (!ToCp437(line, column, TrimBlanks(rest), &text)) text.assign(1, '?');
    Item(line, word, text, column);
  } else {
    Error(line, 1, "unknown directive @" + std::string(word));
  }
}


void SourceParser::Item(int line, std::string_view word, const std::string& text, int column) {
  if (state_ != State::kText && state_ != State::kItems) {
    Error(line, 1, std::string("@").append(word).append(" outside a question"));
    return;
  }
  state_ = State::kItems;
  if (text.empty()) Error(line, column, std::string("@").append(word).append(" without text"));
  const bool answer = word == "answer";
  if (answer ? !question_.choices.empty() : !question_.answers.empty()) {
    Error(line, 1, "a question has either choices or answers, not both");
    return;
  }
  if (answer) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] >= 'a' && text[i] <= 'z') {
        Error(line, column + static_cast<int>(i), "answers are written in capitals");
        break;
      }
    }
    if (static_cast<int>(text.size()) > kAnswerWidth) {
      Error(line, column + kAnswerWidth, "an answer of more than 40 characters");
    }
    if (static_cast<int>(question_.answers.size()) == kMaxAnswers) {
      Error(line, 1, "more than 8 answers");
    }
    question_.answers.push_back(text);
    return;
  }
  if (static_cast<int>(text.size()) > kMaxChoiceWidth) {
    Error(line, column + kMaxChoiceWidth, "a choice of more than 70 characters");
  }
  if (static_cast<int>(question_.choices.size()) == kMaxChoices) Error(line, 1, "more than 5 choices");
  if (word == "right") {
    if (++rights_ > 1) Error(line, 1, "more than one @right");
    question_.right = static_cast<int>(question_.choices.size());
  }
  question_.choices.push_back(text);
}

void SourceParser::CloseQuestion() {
  if (state_ != State::kText && state_ != State::kItems) return;
  state_ = State::kInBank;
  auto& text = question_.text;
  while (!text.empty() && text.back().empty()) text.pop_back();
  size_t lead = 0;
  while (lead < text.size() && text[lead].empty()) ++lead;
  text.erase(text.begin(), text.begin() + lead);
  const int at = question_line_;
  if (text.empty()) Error(at, 1, "a question without text");
  if (static_cast<int>(text.size()) > kMaxTextLines) Error(at, 1, "a question of more than 6 lines");
  if (question_.choices.empty() && question_.answers.empty()) {
    Error(at, 1, "a question without choices (@right, @wrong) or answers (@answer)");
  } else if (!question_.choices.empty()) {
    if (static_cast<int>(question_.choices.size()) < kMinChoices) Error(at, 1, "fewer than 2 choices");
    if (rights_ == 0) Error(at, 1, "no @right among the choices");
  }
  if (bank_ == &scratch_) return;
  if (static_cast<int>(bank_->questions.size()) == kMaxQuestions) {
    Error(at, 1, "more than 50 questions in the bank");
  }
  bank_->questions.push_back(std::move(question_));
}

}  // namespace

void ParseBankSource(const std::string& file, const std::string& content, Banks* banks,
                     BankOrigins* origins, std::vector<Diagnostic>* errors) {
  SourceParser parser(file, banks, origins, errors);
  std::string_view rest = content;
  int number = 0;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    parser.Line(++number, rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  parser.Finish();
}

bool FormatBankSource(int area, const Bank& bank, std::string* source, std::string* error) {
  *source = std::string("@bank ") + kAreaNames[area] + "\n";
  for (const Question& q : bank.questions) {
    *source += "\n@question\n";
    for (const std::string& line : q.text) {
      std::string utf8 = Cp437ToUtf8(line);
      // A text line would read as a comment; no source can hold it.
      if (!line.empty() && line[0] == ';') {
        *error = std::string(kAreaNames[area]) + ": a question line starts with ';'";
        return false;
      }
      if (!line.empty() && line[0] == '@') utf8 = std::string("@").append(utf8);
      *source += utf8 + "\n";
    }
    if (q.typed()) {
      for (const std::string& a : q.answers) *source += "@answer " + Cp437ToUtf8(a) + "\n";
    } else {
      for (size_t i = 0; i < q.choices.size(); ++i) {
        *source += (static_cast<int>(i) == q.right ? "@right " : "@wrong ") + Cp437ToUtf8(q.choices[i]) + "\n";
      }
    }
  }
  return true;
}

}  // namespace vx::testbank
