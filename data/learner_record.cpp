#include "data/learner_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vx {
namespace {

// Event names as they stand in the record, by kind.
constexpr const char* kKindNames[] = {
    "topic-opened", "topic-resumed", "page-shown", "topic-finished", "question", "keyboard", "test",
};
constexpr const char* kResultNames[] = {"right", "shown", "empty"};

// Every line ends in this mark before its line end: a line cut anywhere
// before it (a write that stopped short) lacks it and reads as damaged.
constexpr char kEndMark = ';';

constexpr int kMaxMissed = 64;  // a bank holds at most 50 questions

// "YYYY-MM-DDTHH:MM:SSZ", digits where the digits go.
bool IsTimeText(std::string_view t) {
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (t.size() != kShape.size()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (kShape[i] == 'd' ? (t[i] < '0' || t[i] > '9') : t[i] != kShape[i]) return false;
  }
  return true;
}

// Reads the fields of one line, in order, each "key=value".
class FieldReader {
 public:
  explicit FieldReader(std::string_view rest) : rest_(rest) {}

  bool Word(std::string_view* word) {
    if (rest_.empty()) return false;
    const size_t blank = rest_.find(' ');
    *word = rest_.substr(0, blank);
    rest_ = blank == std::string_view::npos ? std::string_view{} : rest_.substr(blank + 1);
    return !word->empty();
  }
  bool Value(std::string_view key, std::string_view* value) {
    std::string_view word;
    if (!Word(&word) || word.size() <= key.size() || word.substr(0, key.size()) != key ||
        word[key.size()] != '=')
      return false;
    *value = word.substr(key.size() + 1);
    return true;
  }
  bool Number(std::string_view key, int low, int high, int* n) {
    std::string_view value;
    return Value(key, &value) && ToNumber(value, low, high, n);
  }
  bool Done() const { return rest_.empty(); }

  static bool ToNumber(std::string_view text, int low, int high, int* n) {
    if (text.empty() || text.size() > 9) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *n);
    return ec == std::errc{} && end == text.data() + text.size() && *n >= low && *n <= high;
  }

 private:
  std::string_view rest_;
};

bool ReadMissed(std::string_view text, std::vector<int>* missed) {
  if (text == "-") return true;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    int n = 0;
    if (!FieldReader::ToNumber(text.substr(0, comma), 1, 9999, &n) ||
        static_cast<int>(missed->size()) >= kMaxMissed)
      return false;
    missed->push_back(n);
    if (comma == std::string_view::npos) return true;
    text = text.substr(comma + 1);
    if (text.empty()) return false;
  }
  return false;
}

bool ReadWhere(FieldReader& f, RecordEvent* e) {
  return f.Number("menu", 0, 17, &e->menu) && f.Number("item", 1, 18, &e->item) &&
         f.Number("page", 1, 9999, &e->page);
}

bool ReadKind(std::string_view name, RecordEventKind* kind) {
  for (size_t i = 0; i < std::size(kKindNames); ++i) {
    if (name == kKindNames[i]) {
      *kind = static_cast<RecordEventKind>(i);
      return true;
    }
  }
  return false;
}

bool ReadEvent(std::string_view line, RecordEvent* e) {
  if (line.empty() || line.back() != kEndMark) return false;
  FieldReader f(line.substr(0, line.size() - 1));
  std::string_view time, kind;
  if (!f.Word(&time) || !IsTimeText(time) || !f.Word(&kind) || !ReadKind(kind, &e->kind)) return false;
  e->time = std::string(time);
  std::string_view value;
  switch (e->kind) {
    case RecordEventKind::kQuestion: {
      if (!ReadWhere(f, e) || !f.Value("result", &value)) return false;
      int result = -1;
      for (size_t i = 0; i < std::size(kResultNames); ++i)
        if (value == kResultNames[i]) result = static_cast<int>(i);
      if (result < 0) return false;
      e->result = static_cast<QuestionResult>(result);
      // A right answer took at least one try; the others may have had none.
      if (!f.Number("tries", e->result == QuestionResult::kRight ? 1 : 0, 9999, &e->tries)) return false;
      break;
    }
    case RecordEventKind::kKeyboard:
      if (!ReadWhere(f, e) || !f.Number("variant", 1, 3, &e->variant)) return false;
      break;
    case RecordEventKind::kTest:
      if (!f.Value("name", &value) || value.empty()) return false;
      e->test = std::string(value);
      if (!f.Number("right", 0, 9999, &e->right) || !f.Number("total", 1, 9999, &e->total) ||
          e->right > e->total || !f.Value("missed", &value) || !ReadMissed(value, &e->missed))
        return false;
      break;
    default:
      if (!ReadWhere(f, e)) return false;
      break;
  }
  return f.Done();
}

}  // namespace

std::string FormatRecordEvent(const RecordEvent& e) {
  std::string line = e.time + " " + kKindNames[static_cast<int>(e.kind)];
  if (e.kind == RecordEventKind::kTest) {
    line += " name=" + e.test + " right=" + std::to_string(e.right) + " total=" + std::to_string(e.total) +
            " missed=";
    if (e.missed.empty()) line += "-";
    for (size_t i = 0; i < e.missed.size(); ++i) {
      if (i) line += ",";
      line += std::to_string(e.missed[i]);
    }
  } else {
    line += " menu=" + std::to_string(e.menu) + " item=" + std::to_string(e.item) +
            " page=" + std::to_string(e.page);
    if (e.kind == RecordEventKind::kQuestion)
      line += std::string(" result=") + kResultNames[static_cast<int>(e.result)] +
              " tries=" + std::to_string(e.tries);
    if (e.kind == RecordEventKind::kKeyboard) line += " variant=" + std::to_string(e.variant);
  }
  return line + kEndMark;
}

RecordContents ParseLearnerRecord(std::string_view bytes) {
  RecordContents contents;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    // The last line without its line end was cut short.
    const bool whole = end != std::string_view::npos;
    std::string_view line = bytes.substr(0, end);
    bytes = whole ? bytes.substr(end + 1) : std::string_view{};
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a copy through a DOS editor
    if (line.empty() || line[0] == '#') continue;
    RecordEvent event;
    if (whole && ReadEvent(line, &event))
      contents.events.push_back(std::move(event));
    else
      ++contents.damaged_lines;
  }
  return contents;
}

bool ReadLearnerRecord(const std::string& path, RecordContents* contents) {
  *contents = {};
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return !error;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return false;
  *contents = ParseLearnerRecord(bytes);
  return true;
}

// ---------------------------------------------------------------- writing

LearnerRecord::~LearnerRecord() {
  if (fd_ >= 0) ::close(fd_);
}

void LearnerRecord::SetPath(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_failed_ = false;
  path_ = path;
}

void LearnerRecord::TopicOpened(int menu, int item) {
  menu_ = menu;
  item_ = item;
  page_ = 1;
  tries_ = 0;
  pages_written_.clear();
  Write(Here(RecordEventKind::kTopicOpened));
}

void LearnerRecord::TopicResumed(int menu, int item, int page) {
  menu_ = menu;
  item_ = item;
  page_ = page;
  tries_ = 0;
  pages_written_.clear();
  Write(Here(RecordEventKind::kTopicResumed));
}

void LearnerRecord::PageShown(int page) {
  page_ = page;
  tries_ = 0;  // each showing of a question page asks afresh
  if (pages_written_.insert(page).second) Write(Here(RecordEventKind::kPageShown));
}

void LearnerRecord::TopicFinished() { Write(Here(RecordEventKind::kTopicFinished)); }

void LearnerRecord::QuestionWrong() { ++tries_; }

void LearnerRecord::QuestionSettled(QuestionResult result) {
  RecordEvent e = Here(RecordEventKind::kQuestion);
  e.result = result;
  e.tries = tries_ + (result == QuestionResult::kRight ? 1 : 0);
  tries_ = 0;
  Write(e);
}

void LearnerRecord::KeyboardInstalled(int variant) {
  RecordEvent e = Here(RecordEventKind::kKeyboard);
  e.variant = variant;
  Write(e);
}

void LearnerRecord::TestTaken(const std::string& test, int right, int total, const std::vector<int>& missed) {
  RecordEvent e;
  e.kind = RecordEventKind::kTest;
  e.test = test;
  e.right = right;
  e.total = total;
  e.missed = missed;
  Write(e);
}

std::string LearnerRecord::TakeFailureNote() {
  if (failure_.empty() || failure_taken_) return "";
  failure_taken_ = true;
  return failure_;
}

RecordEvent LearnerRecord::Here(RecordEventKind kind) const {
  RecordEvent e;
  e.kind = kind;
  e.menu = menu_;
  e.item = item_ < 1 ? 1 : item_;
  e.page = page_ < 1 ? 1 : page_;
  return e;
}

bool LearnerRecord::OpenFile() {
  if (fd_ >= 0) return true;
  if (open_failed_ || path_.empty()) return false;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    open_failed_ = true;
    Fail("could not be opened", errno);
    return false;
  }
  // A record that ends in the middle of a line (an earlier run's write cut
  // short) gets a line end before the first line of this run.
  struct stat st{};
  char last = '\n';
  if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
    const int reader = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader >= 0) {
      if (::pread(reader, &last, 1, st.st_size - 1) != 1) last = '\n';
      ::close(reader);
    }
  }
  line_open_ = last != '\n';
  return true;
}

void LearnerRecord::Write(const RecordEvent& event) {
  if (!OpenFile()) return;
  RecordEvent stamped = event;
  stamped.time = UtcText(clock_ ? clock_() : std::time(nullptr), "%Y-%m-%dT%H:%M:%SZ");
  std::string line = line_open_ ? "\n" : "";
  line += FormatRecordEvent(stamped) + "\n";
  const ssize_t n = write_ ? write_(fd_, line.data(), line.size()) : ::write(fd_, line.data(), line.size());
  if (n == static_cast<ssize_t>(line.size())) {
    line_open_ = false;
    return;
  }
  // Nothing or part of the line went out: whatever did is a cut line.
  if (n > 0) line_open_ = true;
  Fail("could not be written", n < 0 ? errno : ENOSPC);
}

void LearnerRecord::Fail(const char* what, int error) {
  if (!failure_.empty()) return;
  failure_ = "The learner's record " + path_ + " " + what + ": " + std::strerror(error) +
             ". This run's progress was not recorded in full.";
}

std::string UtcText(std::time_t t, const char* format) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

}  // namespace vx
