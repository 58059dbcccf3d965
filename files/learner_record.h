#pragma once
// The learner's record: a plain text file in the learner's folder, one line
// per event (a topic opened, a page shown, a question's outcome, a test
// taken, ...), appended by the tutor and by VX TEST. The format is described
// in docs/learner-record.md.
//
// Writing never gets in the learner's way: every event is one write(2) of a
// whole line to a file opened with O_APPEND, so lines of two programs never
// mix; a failure is kept (the first one of the run) for the program to report
// after its screen has ended, and the run goes on. Reading streams: memory
// stays the same whatever the record's size.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The record's name in the learner's folder, beside the session file.
inline constexpr const char* kLearnerRecordName = "VXTUTOR.REC";
// The tutor tells VX TEST, whose arguments are fixed, where the record is:
// a full name, or "" when this run keeps no record. Unset (VX TEST started
// by hand), VX TEST appends to VXTUTOR.REC in the current folder.
inline constexpr const char* kRecordVariable = "VXTUTOR_RECORD";
// The longest line a reader takes in; a longer one is damaged, whatever its
// length (the longest event, a test with 64 missed questions, is far shorter).
inline constexpr size_t kMaxRecordLine = 4096;

enum class RecordEventKind { kTopicOpened, kTopicResumed, kPageShown, kTopicFinished, kQuestion, kKeyboard, kTest };

// How a question ended: right (at try `tries`), the answer shown after
// `tries` wrong answers, or left without an answer.
enum class QuestionResult { kRight, kShown, kEmpty };

// One line of the record as read back.
struct RecordEvent {
  RecordEventKind kind = RecordEventKind::kPageShown;
  std::string time;  // ISO 8601 UTC, "2026-12-22T07:44:17Z": sorts as text
  int menu = 0;      // where: menu 0 to 17, item counted from 1, page from 1
  int item = 0;
  int page = 0;
  QuestionResult result = QuestionResult::kRight;  // kQuestion
  int tries = 0;                                   // kQuestion
  int variant = 0;                                 // kKeyboard
  std::string test;                                // kTest: "HARDWARE", "DOS", "SOFTWARE"
  int right = 0;                                   // kTest
  int total = 0;                                   // kTest
  std::vector<int> missed;                         // kTest: question numbers from 1
};

// What a reader is told, line by line in the order of the file. The event
// is the reader's own and lives only for the call.
class RecordVisitor {
 public:
  virtual ~RecordVisitor() = default;
  virtual void Event(const RecordEvent& event) = 0;
  // A line skipped: cut, mixed, too long or not understood.
  virtual void Damaged() = 0;
};

// Cuts a record's bytes into lines, however they arrive, in a buffer of
// fixed size. Blank lines and lines starting with '#' are skipped without
// counting; every other line that is not one whole event is damaged.
class RecordLineReader {
 public:
  explicit RecordLineReader(RecordVisitor& visitor) : visitor_(visitor) {}
  void Feed(std::string_view bytes);
  // NUL bytes left unread (a hole in a sparse file): the line they fall in
  // is damaged, and they hold no line end.
  void Hole() { spoiled_ = true; }
  // The end of the bytes: a last line without its line end was cut short.
  void Finish();

 private:
  void EndLine(bool whole);
  RecordVisitor& visitor_;
  char line_[kMaxRecordLine];
  size_t length_ = 0;
  bool overlong_ = false;
  bool spoiled_ = false;
  RecordEvent event_;  // reused, so that reading allocates nothing per line
};

// All events of a record held in memory: for small records (tests, tools).
struct RecordContents {
  std::vector<RecordEvent> events;  // in the order of the file
  int damaged_lines = 0;
};
RecordContents ParseLearnerRecord(std::string_view bytes);

enum class RecordStatus {
  kRead,
  kMissing,      // no file: an empty record
  kNotARecord,   // a link, a folder, a FIFO, a device: never opened for reading
  kUnreadable,   // a file that could not be read
};

struct RecordReadResult {
  RecordStatus status = RecordStatus::kRead;
  std::string problem;  // what is wrong, after the file's name: "is a directory, not a record"
  int error = 0;        // kUnreadable: the errno
  bool ok() const { return status == RecordStatus::kRead || status == RecordStatus::kMissing; }
};

// Streams the record at `path` to `visitor`, never following a link and
// never blocking: anything but a regular file is refused unopened. Holes of
// a sparse file are skipped, not read. When the result is not ok(), what the
// visitor saw is to be dropped.
RecordReadResult ReadLearnerRecord(const std::string& path, RecordVisitor& visitor);
// "" when `path` holds a regular file or nothing, not following a link;
// else what stands there: "is a FIFO, not a record".
std::string NotARecordProblem(const std::string& path);
// The same into memory; false when the file exists and cannot be read.
bool ReadLearnerRecord(const std::string& path, RecordContents* contents);

// The text of one event's line, without the line end.
std::string FormatRecordEvent(const RecordEvent& event);

// The record beside a session file ("VXTUTOR.DEF" or "/course/VXTUTOR.DEF").
std::string RecordPathBeside(const std::string& session_path);

class LearnerRecord {
 public:
  using Clock = std::function<std::time_t()>;
  using WriteFunction = std::function<ssize_t(int fd, const void* bytes, size_t count)>;

  LearnerRecord() = default;
  ~LearnerRecord();
  LearnerRecord(const LearnerRecord&) = delete;
  LearnerRecord& operator=(const LearnerRecord&) = delete;

  // Where to append. The file is opened (and created) at the first event, so
  // a run that does nothing leaves no file. Until then nothing is written.
  // Only a regular file is appended to: a link, a FIFO, a folder or a
  // device in its place is the run's failure, told as a failed write is.
  void SetPath(const std::string& path);
  // This run keeps no record (there is no learner's folder to keep it in):
  // events are dropped, and the first one dropped is the run's failure.
  void Disable();
  const std::string& path() const { return path_; }
  // The value of kRecordVariable for a program that appends to this record:
  // its full name, or "" when the record is disabled (what that program does
  // is then lost, and told as this record's failure).
  std::string PathForChild();
  // Tests set the time and the write call (to cut or fail a write).
  void set_clock(Clock clock) { clock_ = std::move(clock); }
  void set_write_for_testing(WriteFunction write) { write_ = std::move(write); }

  // The lesson viewer's events. Topic events start a topic visit: later
  // events of the visit name its menu and item; a page is written once a visit.
  void TopicOpened(int menu, int item);
  void TopicResumed(int menu, int item, int page);
  void PageShown(int page);
  void TopicFinished();
  // A wrong answer to the question on the page; the outcome follows.
  void QuestionWrong();
  void QuestionSettled(QuestionResult result);
  void KeyboardInstalled(int variant);
  // VX TEST: a test taken to its end.
  void TestTaken(const std::string& test, int right, int total, const std::vector<int>& missed);

  // The first failure of the run as one line for standard error, once; ""
  // afterwards and when there was none.
  std::string TakeFailureNote();

 private:
  RecordEvent Here(RecordEventKind kind) const;
  void Write(const RecordEvent& event);
  bool OpenFile();
  bool OpenChecked();
  void Fail(const std::string& what);

  std::string path_;
  int fd_ = -1;
  bool open_failed_ = false;
  bool disabled_ = false;
  // The file may end in a cut line (a write that stopped short, here or in an
  // earlier run): the next line then starts with a line end of its own.
  bool line_open_ = false;
  Clock clock_;
  WriteFunction write_;
  std::string failure_;
  bool failure_taken_ = false;

  int menu_ = 0;
  int item_ = 0;
  int page_ = 0;
  int tries_ = 0;
  std::set<int> pages_written_;
};

// A time in UTC through strftime's `format`: the record's times, the dates
// the reports show and the reset names its old record with.
std::string UtcText(std::time_t t, const char* format);

}  // namespace vx
