#include "tools/vxlesson/topic_parser.h"

#include <algorithm>
#include <sstream>

#include "console/cp437.h"

#include "formats/menu_tree.h"

namespace vx::vxlesson {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ToInt(const std::string& word, int* value) {
  if (word.empty() || word.size() > 6) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  *value = std::stoi(word);
  return true;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

class TopicParser {
 public:
  TopicParser(const SourceText& text, Course* course, Diagnostics& diags)
      : text_(text), course_(course), diags_(diags) {}

  void Run() {
    for (const SourceLine& line : text_.lines) Line(line);
    FinishPage();
  }

 private:
  void Error(int line, int column, const std::string& message) {
    diags_.Error(text_.name, line, column, message);
  }

  void Line(const SourceLine& line) {
    const std::string& t = line.text;
    if (!t.empty() && t[0] == ';') return;
    // "@@" starts a text line like any other, so it needs a page too.
    const bool escaped = t.rfind("@@", 0) == 0;
    if (!escaped && !t.empty() && t[0] == '@') {
      Directive(line);
      return;
    }
    if (page_ == nullptr) {
      if (t.find_first_not_of(' ') != std::string::npos)
        Error(line.number, 1, "text outside a page: start a page with @page");
      return;
    }
    TextRow(line, escaped ? 1 : 0);
  }

  void Directive(const SourceLine& line) {
    const std::vector<std::string> words = Words(line.text);
    const std::string& name = words[0];
    if (name == "@topic") {
      StartTopic(line, words);
    } else if (name == "@variant") {
      StartVariant(line, words);
    } else if (name == "@page") {
      StartPage(line, words);
    } else if (name == "@stop") {
      if (page_ == nullptr)
        Error(line.number, 1, "@stop outside a page");
      else
        page_->rows.push_back(PageRow{true, {}, line.number});
    } else if (name == "@answer") {
      Answer(line);
    } else {
      Error(line.number, 1, "unknown directive '" + name + "'");
    }
  }

  void StartTopic(const SourceLine& line, const std::vector<std::string>& words) {
    FinishPage();
    topic_ = nullptr;
    int menu = 0, position = 0;
    if (words.size() < 3 || !ToInt(words[1], &menu) || !ToInt(words[2], &position)) {
      Error(line.number, 1, "@topic needs a menu and an item position: @topic MENU POSITION [item text]");
      return;
    }
    if (menu > 17) {
      Error(line.number, 1, "menu " + std::to_string(menu) + " does not exist (menus are 0 to 17)");
      return;
    }
    const int count = MenuTable[menu].item_count;
    if (position < 1 || position > count) {
      Error(line.number, 1, "menu " + std::to_string(menu) + " has no item at position " +
                                std::to_string(position) + " (it has " + std::to_string(count) +
                                " items)");
      return;
    }
    const MenuItem& item = ItemAt(menu, position);
    const std::string where = "item " + std::to_string(position) + " of menu " + std::to_string(menu);
    // The item text, when given, is everything after the two numbers.
    const size_t text_at = line.text.find(words[2], line.text.find(words[1]) + words[1].size()) +
                           words[2].size();
    std::string given = line.text.substr(text_at);
    given.erase(0, given.find_first_not_of(' '));
    while (!given.empty() && given.back() == ' ') given.pop_back();
    if (!given.empty() && given != item.text) {
      Error(line.number, static_cast<int>(text_at) + 2,
            where + " is " + Quoted(item.text) + ", not " + Quoted(given));
      return;
    }
    if (item.action != kActionTopic) {
      Error(line.number, 1, where + " (" + Quoted(item.text) + ") is not a topic");
      return;
    }
    if (position == 1 && menu != 0) {
      Error(line.number, 1, Quoted(item.text) +
                                " is made of the topics of its menu: it has no source of its own");
      return;
    }
    for (const Topic& other : course_->topics) {
      if (other.menu == menu && other.position == position) {
        Error(line.number, 1, "a second topic for " + where + " (the first is at " + other.file +
                                  ":" + std::to_string(other.line) + ")");
        return;
      }
    }
    course_->topics.push_back(Topic{menu, position, {}, text_.name, line.number});
    topic_ = &course_->topics.back();
  }

  void StartVariant(const SourceLine& line, const std::vector<std::string>& words) {
    FinishPage();
    topic_ = nullptr;
    int number = 0;
    if (words.size() != 2 || !ToInt(words[1], &number) || number < 1 || number > 3) {
      Error(line.number, 1, "@variant needs its number, 1 to 3: @variant NUMBER");
      return;
    }
    Topic& variant = course_->variants[number - 1];
    if (variant.line != 0) {
      Error(line.number, 1, "a second @variant " + std::to_string(number) + " (the first is at " +
                                variant.file + ":" + std::to_string(variant.line) + ")");
      return;
    }
    variant = Topic{-1, number, {}, text_.name, line.number};
    topic_ = &variant;
  }

  // @page [continue ROW] [question ROW COLUMN | keyboard ROW COLUMN]
  void StartPage(const SourceLine& line, const std::vector<std::string>& words) {
    FinishPage();
    if (topic_ == nullptr) {
      Error(line.number, 1, "@page outside a topic: start one with @topic or @variant");
      return;
    }
    Page page;
    page.file = text_.name;
    page.line = line.number;
    size_t i = 1;
    bool ok = true;
    if (i < words.size() && words[i] == "continue") {
      if (i + 1 >= words.size() || !ToInt(words[i + 1], &page.continue_row) ||
          page.continue_row < kMinContinueRow || page.continue_row > kLastPageRow) {
        Error(line.number, 1, "@page continue needs the screen row it starts on, 6 to 22");
        ok = false;
      }
      i += 2;
    }
    if (ok && i < words.size() && (words[i] == "question" || words[i] == "keyboard")) {
      page.type = words[i] == "question" ? PageType::kQuestion : PageType::kKeyboard;
      if (i + 2 >= words.size() || !ToInt(words[i + 1], &page.field_row) ||
          !ToInt(words[i + 2], &page.field_column)) {
        Error(line.number, 1, "@page " + words[i] + " needs the field's row and column");
        ok = false;
      }
      i += 3;
    }
    if (ok && i < words.size()) {
      Error(line.number, 1, "unexpected '" + words[i] + "' in @page");
      ok = false;
    }
    if (ok) ok = FieldPlaceIsRight(page);
    if (ok && topic_->pages.empty() && page.continue_row != 0) {
      Error(line.number, 1, "a topic's first page must start a fresh screen");
      ok = false;
    }
    topic_->pages.push_back(std::move(page));
    page_ = &topic_->pages.back();
    page_ok_ = ok;
  }

  bool FieldPlaceIsRight(const Page& page) {
    if (page.type == PageType::kQuestion) {
      if (page.field_row < kFreshFirstRow || page.field_row > kLastPageRow - 1) {
        Error(page.line, 1, "the answer field's row must be 2 to 21");
        return false;
      }
      if (page.field_column < 17 || page.field_column > 80 - kAnswerCapacity) {
        Error(page.line, 1,
              "the answer field's column must be 17 to 38: its labels stand to its left and its "
              "42 cells must fit the row");
        return false;
      }
    } else if (page.type == PageType::kKeyboard) {
      if (page.field_row < kFreshFirstRow || page.field_row > kLastPageRow ||
          page.field_column > 79) {
        Error(page.line, 1, "the keyboard field must be on rows 2 to 22, columns 0 to 79");
        return false;
      }
    }
    return true;
  }

  void TextRow(const SourceLine& line, size_t skip) {
    PageRow row;
    row.line = line.number;
    TextPlace place{&text_.name, line.number, static_cast<int>(skip) + 1};
    if (!ParsePageText(std::string_view(line.text).substr(skip), place, &role_, &row.cells,
                       diags_))
      page_ok_ = false;
    if (static_cast<int>(row.cells.size()) > kMaxRowCells) {
      Error(line.number, ColumnOfCell(line.text, kMaxRowCells), "row longer than 79 cells");
      page_ok_ = false;
    }
    page_->rows.push_back(std::move(row));
  }

  // The source column of cell `cell` (0-based) of a text line, marks skipped.
  static int ColumnOfCell(const std::string& text, int cell) {
    int column = 1, cells = 0;
    size_t pos = text.rfind("@@", 0) == 0 ? 1 : 0;
    column += static_cast<int>(pos);
    while (pos < text.size()) {
      if (text[pos] == '{' && pos + 1 < text.size() && text[pos + 1] != '{' && pos + 2 < text.size() &&
          text[pos + 2] == '}') {
        pos += 3;
        column += 3;
        continue;
      }
      if (cells == cell) return column;
      if (text[pos] == '{') { pos += 2; column += 2; ++cells; continue; }
      size_t next = pos;
      DecodeUtf8(text, &next);
      pos = next;
      ++column;
      ++cells;
    }
    return column;
  }

  void Answer(const SourceLine& line) {
    if (page_ == nullptr || page_->type != PageType::kQuestion) {
      Error(line.number, 1, "@answer outside a question page");
      return;
    }
    std::string text = line.text.substr(7);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
      Error(line.number, 1, "@answer needs the answer");
      return;
    }
    const int column = 8 + static_cast<int>(first);
    text = text.substr(first);
    while (text.back() == ' ') text.pop_back();
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 32 || c > 126) {
        Error(line.number, column + CharIndex(text, i),
              "an answer holds only characters the learner can type (ASCII)");
        page_ok_ = false;
        return;
      }
      if (c >= 'a' && c <= 'z') {
        Error(line.number, column + static_cast<int>(i),
              "an answer with small letters can never match: the learner's typing is compared "
              "in capitals");
        page_ok_ = false;
        return;
      }
    }
    if (static_cast<int>(text.size()) > kAnswerCapacity) {
      Error(line.number, column + kAnswerCapacity, "answer longer than the 42-cell field");
      page_ok_ = false;
      return;
    }
    if (page_->answers.size() >= kMaxAnswers) {
      Error(line.number, 1, "more than 14 answers on one page");
      page_ok_ = false;
      return;
    }
    if (!page_->answers.empty() && page_->answers.back()[0] == 'Q') {
      Error(answer_lines_.back(), 1,
            "only the last answer may begin with 'Q' (a line beginning with Q ends the answers)");
    }
    page_->answers.push_back(text);
    answer_lines_.push_back(line.number);
  }

  static int CharIndex(const std::string& text, size_t byte) {
    int chars = 0;
    for (size_t i = 0; i < byte; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
    return chars;
  }

  void FinishPage() {
    if (page_ == nullptr) return;
    Page& page = *page_;
    // Rows without cells at the end show nothing: they are dropped.
    while (!page.rows.empty() && !page.rows.back().stop && page.rows.back().cells.empty())
      page.rows.pop_back();
    if (page_ok_) CheckPageShape(page);
    page_ = nullptr;
    role_ = Role::kText;
    answer_lines_.clear();
  }

  void CheckPageShape(const Page& page) {
    int screen_row = page.FirstRow();
    for (const PageRow& row : page.rows) {
      if (row.stop) continue;
      if (screen_row > kLastPageRow) {
        Error(row.line, 1, "page taller than the screen: this row would be on screen row " +
                               std::to_string(screen_row) + " (the last is 22)");
        return;
      }
      if (screen_row == kLastPageRow && static_cast<int>(row.cells.size()) > kLabelRowCells) {
        Error(row.line, ColumnOfCell(text_.lines[row.line - 1].text, kLabelRowCells),
              "screen row 22 holds at most 64 cells: the page label stands at its right end");
      }
      ++screen_row;
    }
    if (page.type == PageType::kQuestion) CheckQuestion(page);
    if (page.type == PageType::kKeyboard)
      CheckFieldClear(page, page.field_row, page.field_column, page.field_column + 1);
  }

  void CheckQuestion(const Page& page) {
    if (page.answers.empty()) {
      Error(page.line, 1, "a question page needs at least one @answer");
      return;
    }
    const int c = page.field_column;
    // "Your answer : " stands left of the field, "Correct answer : " left of
    // the correct answer on the row below.
    if (CheckFieldClear(page, page.field_row, c - 14, c + kAnswerCapacity))
      CheckFieldClear(page, page.field_row + 1, c - 17, c + kAnswerCapacity);
  }

  // Cells [from, to) of a screen row must be blank on this page.
  bool CheckFieldClear(const Page& page, int screen_row, int from, int to) {
    const int index = screen_row - page.FirstRow();
    int k = 0;
    for (const PageRow& row : page.rows) {
      if (row.stop) continue;
      if (k++ != index) continue;
      for (int col = std::max(from, 0); col < to && col < static_cast<int>(row.cells.size()); ++col) {
        if (row.cells[col].ch != ' ') {
          Error(row.line, ColumnOfCell(text_.lines[row.line - 1].text, col),
                "text where the answer field or its labels go (screen row " +
                    std::to_string(screen_row) + ", columns " + std::to_string(std::max(from, 0)) +
                    " to " + std::to_string(to - 1) + ")");
          return false;
        }
      }
    }
    return true;
  }

  const SourceText& text_;
  Course* course_;
  Diagnostics& diags_;
  Topic* topic_ = nullptr;
  Page* page_ = nullptr;
  bool page_ok_ = true;
  Role role_ = Role::kText;
  std::vector<int> answer_lines_;
};

}  // namespace

void ParseTopicFile(const SourceText& text, Course* course, Diagnostics& diags) {
  TopicParser(text, course, diags).Run();
}

}  // namespace vx::vxlesson
