#include <charconv>
#include <string_view>

#include "vxtest/bank.h"

namespace vx::testbank {
namespace {

// Every stored line that starts with '#' gets a second one, so that a record
// line can never be mistaken for text when the counts are wrong.
void AppendLine(std::string* txt, const std::string& line) {
  if (!line.empty() && line[0] == '#') *txt += '#';
  *txt += line;
  *txt += '\n';
}

void AppendQuestion(std::string* txt, const Question& q) {
  if (q.typed()) {
    *txt += "#T " + std::to_string(q.text.size()) + " " + std::to_string(q.answers.size()) + "\n";
  } else {
    *txt += "#C " + std::to_string(q.text.size()) + " " + std::to_string(q.choices.size()) + " " +
            std::to_string(q.right + 1) + "\n";
  }
  for (const auto& line : q.text) AppendLine(txt, line);
  for (const auto& line : q.typed() ? q.answers : q.choices) AppendLine(txt, line);
}

// Lines of the text file, read from a byte offset.
class LineReader {
 public:
  LineReader(std::string_view data, size_t pos) : data_(data), pos_(pos) {}
  size_t pos() const { return pos_ < data_.size() ? pos_ : data_.size(); }
  bool Next(std::string* line) {
    if (pos_ >= data_.size()) return false;
    // Every line the writer stores ends in a line feed: one without it is a
    // file cut short.
    const size_t end = data_.find('\n', pos_);
    if (end == std::string_view::npos) return false;
    std::string_view l = data_.substr(pos_, end - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    *line = std::string(l);
    pos_ = end + 1;
    return true;
  }

 private:
  std::string_view data_;
  size_t pos_;
};

bool ParseInts(std::string_view s, std::vector<long>* out) {
  out->clear();
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r')) ++i;
    if (i == s.size()) break;
    long v = 0;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (ec != std::errc() || (p != s.data() + s.size() && *p != ' ' && *p != '\n' && *p != '\r')) {
      return false;
    }
    out->push_back(v);
    i = p - s.data();
  }
  return true;
}

bool ReadContent(LineReader& reader, std::string* line) {
  if (!reader.Next(line)) return false;
  if (!line->empty() && (*line)[0] == '#') {
    if (line->size() < 2 || (*line)[1] != '#') return false;
    line->erase(0, 1);
  }
  return true;
}

bool FitsWidth(const std::vector<std::string>& lines, size_t width) {
  for (const auto& l : lines) {
    if (l.size() > width) return false;
  }
  return true;
}

bool ReadQuestion(LineReader& reader, Question* q, std::string* error) {
  std::string head;
  if (!reader.Next(&head) || head.size() < 3 || head[0] != '#' || (head[1] != 'C' && head[1] != 'T')) {
    *error = "a question record is missing";
    return false;
  }
  const bool typed = head[1] == 'T';
  std::vector<long> n;
  if (!ParseInts(std::string_view(head).substr(2), &n) || n.size() != (typed ? 2u : 3u)) {
    *error = "bad question record \"" + head + "\"";
    return false;
  }
  // Only the one way the writer spells a record is accepted, so a damaged
  // record cannot pass for a good one.
  std::string canonical = std::string("#") + head[1];
  for (long v : n) canonical.append(" ").append(std::to_string(v));
  if (canonical != head) {
    *error = "bad question record \"" + head + "\"";
    return false;
  }
  const bool counts_ok = n[0] >= 1 && n[0] <= kMaxTextLines &&
                         (typed ? n[1] >= 1 && n[1] <= kMaxAnswers
                                : n[1] >= kMinChoices && n[1] <= kMaxChoices && n[2] >= 1 && n[2] <= n[1]);
  if (!counts_ok) {
    *error = "question record out of range \"" + head + "\"";
    return false;
  }
  q->text.resize(n[0]);
  std::vector<std::string>& items = typed ? q->answers : q->choices;
  items.resize(n[1]);
  q->right = typed ? 0 : static_cast<int>(n[2]) - 1;
  for (auto& line : q->text) {
    if (!ReadContent(reader, &line)) {
      *error = "question text cut short";
      return false;
    }
  }
  for (auto& line : items) {
    if (!ReadContent(reader, &line) || line.empty()) {
      *error = typed ? "answers cut short" : "choices cut short";
      return false;
    }
  }
  if (!FitsWidth(q->text, kMaxTextWidth) || !FitsWidth(items, typed ? kAnswerWidth : kMaxChoiceWidth)) {
    *error = "a line of a question is too long";
    return false;
  }
  return true;
}

}  // namespace

int AreaIndex(const std::string& name) {
  for (int i = 0; i < kAreaCount; ++i) {
    if (name == kAreaNames[i]) return i;
  }
  return -1;
}

void EncodeBanks(const Banks& banks, std::string* txt, std::string* ndx) {
  txt->clear();
  *ndx = "VXTEST\n";
  for (const Bank& bank : banks) {
    const size_t start = bank.questions.empty() ? 0 : txt->size();
    for (const Question& q : bank.questions) AppendQuestion(txt, q);
    *ndx += std::to_string(start) + " " + std::to_string(bank.questions.size()) + "\n";
  }
}

bool DecodeBanks(const std::string& txt, const std::string& ndx, Banks* banks, std::string* error) {
  if (ndx.rfind("VXTEST", 0) != 0) {
    *error = "the index does not start with VXTEST";
    return false;
  }
  std::vector<long> n;
  if (!ParseInts(std::string_view(ndx).substr(6), &n) || n.size() != 2 * kAreaCount) {
    *error = "the index does not hold three offsets and counts";
    return false;
  }
  std::string canonical = "VXTEST\n";
  for (size_t i = 0; i < n.size(); i += 2) canonical += std::to_string(n[i]) + " " + std::to_string(n[i + 1]) + "\n";
  std::string plain = ndx;
  std::erase(plain, '\r');
  if (plain != canonical) {
    *error = "the index is not laid out as VX TEST writes it";
    return false;
  }
  size_t expected_start = 0;
  for (int area = 0; area < kAreaCount; ++area) {
    const long offset = n[2 * area];
    const long count = n[2 * area + 1];
    Bank& bank = (*banks)[area];
    bank = Bank{};
    if (count < 0 || count > kMaxQuestions || offset < 0 ||
        (count > 0 && static_cast<size_t>(offset) != expected_start) || (count == 0 && offset != 0)) {
      *error = std::string("bad index entry for ") + kAreaNames[area];
      return false;
    }
    bank.given = count > 0;
    bank.questions.resize(count);
    LineReader reader(txt, offset);
    for (auto& q : bank.questions) {
      if (!ReadQuestion(reader, &q, error)) {
        *error = std::string(kAreaNames[area]) + ": " + *error;
        return false;
      }
    }
    // The next bank starts where this one ended.
    if (count > 0) expected_start = reader.pos();
  }
  if (expected_start != txt.size()) {
    *error = "the questions file holds more than the index names";
    return false;
  }
  return true;
}

}  // namespace vx::testbank
