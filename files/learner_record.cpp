#include "files/learner_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <algorithm>
#include <iterator>

#include "console/terminal_text.h"
#include "files/path_text.h"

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

// `e` is reused from line to line: its strings keep their room.
bool ReadEvent(std::string_view line, RecordEvent* e) {
  if (line.empty() || line.back() != kEndMark) return false;
  e->test.clear();
  e->missed.clear();
  e->menu = e->item = e->page = e->tries = e->variant = e->right = e->total = 0;
  e->result = QuestionResult::kRight;
  FieldReader f(line.substr(0, line.size() - 1));
  std::string_view time, kind;
  if (!f.Word(&time) || !IsTimeText(time) || !f.Word(&kind) || !ReadKind(kind, &e->kind)) return false;
  e->time.assign(time);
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
      e->test.assign(value);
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

void RecordLineReader::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view part = bytes.substr(0, end);
    if (!overlong_ && length_ + part.size() <= sizeof line_) {
      part.copy(line_ + length_, part.size());
      length_ += part.size();
    } else {
      overlong_ = true;
    }
    if (end == std::string_view::npos) return;
    EndLine(true);
    bytes.remove_prefix(end + 1);
  }
}

void RecordLineReader::Finish() {
  if (length_ > 0 || overlong_ || spoiled_) EndLine(false);
}

void RecordLineReader::EndLine(bool whole) {
  std::string_view line(line_, length_);
  const bool spoiled = overlong_ || spoiled_;
  length_ = 0;
  overlong_ = spoiled_ = false;
  if (spoiled) {
    visitor_.Damaged();
    return;
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a copy through a DOS editor
  if (line.empty() || line[0] == '#') return;
  // The last line without its line end was cut short.
  if (whole && ReadEvent(line, &event_))
    visitor_.Event(event_);
  else
    visitor_.Damaged();
}

namespace {

class Collector : public RecordVisitor {
 public:
  explicit Collector(RecordContents* contents) : contents_(contents) {}
  void Event(const RecordEvent& event) override { contents_->events.push_back(event); }
  void Damaged() override { ++contents_->damaged_lines; }

 private:
  RecordContents* contents_;
};

// What stands where a record should: "a directory", ...
std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

std::string NotARecord(mode_t mode) { return "is " + KindOf(mode) + ", not a record"; }

RecordReadResult Unreadable(int error) {
  return {RecordStatus::kUnreadable, std::string("cannot be read: ") + std::strerror(error), error};
}

// Not every C library names the whence values that find holes (the browser
// edition's does not); these are Linux's, and a system without them answers
// EINVAL, which the reader takes as "no holes known".
#ifndef SEEK_DATA
#define SEEK_DATA 3
#endif
#ifndef SEEK_HOLE
#define SEEK_HOLE 4
#endif

// Reads the regular file open on `fd` (`st` as it was opened: its size
// bounds the read) in blocks, skipping its holes. False on a read error
// (errno set).
bool StreamFile(int fd, const struct stat& st, RecordLineReader& lines) {
  char block[64 * 1024];
  const off_t size = st.st_size;
  off_t at = 0;
  // The end of the run of data being read. A file with as many blocks as
  // bytes has no holes: it is read straight through.
  off_t data_end = st.st_blocks * 512 >= size ? size : 0;
  while (at < size) {
    if (at >= data_end) {
      const off_t data = ::lseek(fd, at, SEEK_DATA);
      if (data < 0 && errno == ENXIO) {  // a hole to the end
        lines.Hole();
        break;
      }
      if (data < 0) {
        data_end = size;  // no holes known here: read every byte
      } else {
        if (data > at) lines.Hole();
        at = data;
        const off_t hole = ::lseek(fd, at, SEEK_HOLE);
        data_end = hole < 0 || hole > size ? size : hole;
        if (at >= size) break;
      }
    }
    const size_t want = static_cast<size_t>(std::min<off_t>(static_cast<off_t>(sizeof block), data_end - at));
    const ssize_t got = ::pread(fd, block, want, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // cut short while being read
    lines.Feed(std::string_view(block, static_cast<size_t>(got)));
    at += got;
  }
  lines.Finish();
  return true;
}

}  // namespace

RecordContents ParseLearnerRecord(std::string_view bytes) {
  RecordContents contents;
  Collector collector(&contents);
  RecordLineReader lines(collector);
  lines.Feed(bytes);
  lines.Finish();
  return contents;
}

RecordReadResult ReadLearnerRecord(const std::string& path, RecordVisitor& visitor) {
  RecordReadResult result;
  struct stat seen{};
  if (::lstat(path.c_str(), &seen) != 0) {
    if (errno == ENOENT) return {RecordStatus::kMissing, "", 0};
    return Unreadable(errno);
  }
  // Looked at before it is opened: opening a FIFO or a device can block or act.
  if (!S_ISREG(seen.st_mode)) return {RecordStatus::kNotARecord, NotARecord(seen.st_mode), 0};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (::lstat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode))
      return {RecordStatus::kNotARecord, NotARecord(seen.st_mode), 0};
    return Unreadable(error);
  }
  struct stat opened{};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    const int error = errno;
    ::close(fd);
    if (!S_ISREG(opened.st_mode)) return {RecordStatus::kNotARecord, NotARecord(opened.st_mode), 0};
    return Unreadable(error);
  }
  RecordLineReader lines(visitor);
  const bool read = StreamFile(fd, opened, lines);
  const int error = errno;
  ::close(fd);
  if (!read) return Unreadable(error);
  return result;
}

std::string NotARecordProblem(const std::string& path) {
  struct stat seen{};
  return ::lstat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode) ? NotARecord(seen.st_mode) : "";
}

bool ReadLearnerRecord(const std::string& path, RecordContents* contents) {
  *contents = {};
  Collector collector(contents);
  if (ReadLearnerRecord(path, collector).ok()) return true;
  *contents = {};
  return false;
}

std::string RecordPathBeside(const std::string& session_path) {
  const std::string folder = ParentFolder(session_path);
  return folder.empty() ? kLearnerRecordName : JoinPath(folder, kLearnerRecordName);
}

// ---------------------------------------------------------------- writing

LearnerRecord::~LearnerRecord() {
  if (fd_ >= 0) ::close(fd_);
}

void LearnerRecord::SetPath(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_failed_ = false;
  disabled_ = false;
  path_ = path;
}

void LearnerRecord::Disable() {
  SetPath("");
  disabled_ = true;
}

std::string LearnerRecord::PathForChild() {
  if (disabled_) {
    Fail("");
    return "";
  }
  if (path_.empty()) return "";
  if (path_[0] == '/') return LexicallyNormal(path_);
  const std::string here = CurrentFolderName();
  return here.empty() ? path_ : LexicallyNormal(JoinPath(here, path_));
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
  if (disabled_) {
    Fail("");
    return false;
  }
  if (open_failed_ || path_.empty()) return false;
  open_failed_ = !OpenChecked();
  return !open_failed_;
}

// Appends only to a regular file of its own name: a link is not followed,
// and a FIFO or device is never waited on (O_NONBLOCK) nor written.
bool LearnerRecord::OpenChecked() {
  struct stat seen{};
  if (::lstat(path_.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
    Fail(NotARecord(seen.st_mode));
    return false;
  }
  constexpr int kFlags = O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  // Read as well where allowed, to look at the last byte.
  bool readable = true;
  fd_ = ::open(path_.c_str(), O_RDWR | kFlags, 0644);
  if (fd_ < 0 && errno == EACCES) {
    readable = false;
    fd_ = ::open(path_.c_str(), O_WRONLY | kFlags, 0644);
  }
  if (fd_ < 0) {
    const int error = errno;
    if (::lstat(path_.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode))
      Fail(NotARecord(seen.st_mode));
    else
      Fail(std::string("could not be opened: ") + std::strerror(error));
    return false;
  }
  struct stat st{};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Fail(S_ISREG(st.st_mode) ? std::string("could not be opened: ") + std::strerror(errno) : NotARecord(st.st_mode));
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  // A record that ends in the middle of a line (an earlier run's write cut
  // short) gets a line end before the first line of this run.
  char last = '\n';
  if (readable && st.st_size > 0 && ::pread(fd_, &last, 1, st.st_size - 1) != 1) last = '\n';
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
  Fail(std::string("could not be written: ") + std::strerror(n < 0 ? errno : ENOSPC));
}

// `what` follows the record's name; "" for a disabled record.
void LearnerRecord::Fail(const std::string& what) {
  if (!failure_.empty()) return;
  if (what.empty()) {
    failure_ = std::string("The learner's record ") + kLearnerRecordName +
               " was not kept: without the session file VXTUTOR.DEF there is no learner's folder to keep it "
               "in. This run's progress was not recorded.";
    return;
  }
  failure_ = "The learner's record " + TerminalText(path_) + " " + what +
             ". This run's progress was not recorded in full.";
}

std::string UtcText(std::time_t t, const char* format) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

}  // namespace vx
