#pragma once
// The learner's record: a plain text file in the learner's folder, one line
// per event (a topic opened, a page shown, a question's outcome, a test
// taken, ...), appended by the tutor and by VX TEST. The format is described
// in docs/learner-record.md.
//
// Writing never gets in the learner's way: every event is one write(2) of a
// whole line to a file opened with O_APPEND, so lines of two programs never
// mix; a failure is kept (the first one of the run) for the program to report
// after its screen has ended, and the run goes on.
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The record's name in the learner's folder (the current directory).
inline constexpr const char* kLearnerRecordName = "VXTUTOR.REC";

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

struct RecordContents {
  std::vector<RecordEvent> events;  // in the order of the file
  int damaged_lines = 0;            // lines skipped: cut, mixed or not understood
};

// Reads a record's bytes. Blank lines and lines starting with '#' are skipped
// without counting; every other line that is not one whole event is counted
// as damaged and skipped.
RecordContents ParseLearnerRecord(std::string_view bytes);

// Reads the record at `path`. A missing file is an empty record; false only
// when the file exists and cannot be read.
bool ReadLearnerRecord(const std::string& path, RecordContents* contents);

// The text of one event's line, without the line end.
std::string FormatRecordEvent(const RecordEvent& event);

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
  void SetPath(const std::string& path);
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
  void Fail(const char* what, int error);

  std::string path_;
  int fd_ = -1;
  bool open_failed_ = false;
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
