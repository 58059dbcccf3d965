#include "progress/progress_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "files/data_file.h"
#include "files/learner_record.h"
#include "formats/menu_tree.h"
#include "formats/session_record.h"
#include "console/terminal_text.h"
#include "progress/class_report.h"
#include "progress/course_lookup.h"
#include "progress/learner_names.h"
#include "progress/learner_report.h"
#include "progress/record_reset.h"

namespace vx::progress {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLessonName = "VXTUTOR.TXT";
constexpr const char* kSessionName = "VXTUTOR.DEF";

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : (fs::path(folder) / name).string();
}

// The learner's folder first, then the tutor's own search (the current
// directory, then PATH), as for a tutor started in that folder.
std::string Locate(const std::string& folder, const std::string& name) {
  const std::string here = InFolder(folder, name);
  if (FileExists(here)) return here;
  return FindDataFile(name);
}

// The record the tutor started in `folder` writes: beside the session file
// it finds, or in the folder, where it would make one.
std::string RecordOf(const std::string& folder) {
  const std::string session = Locate(folder, kSessionName);
  return session.empty() ? InFolder(folder, kLearnerRecordName) : RecordPathBeside(session);
}

// Where "Resume prior session" would go: "" when the session holds nothing.
std::string ResumePlace(const std::string& folder) {
  const std::string path = Locate(folder, kSessionName);
  DataFile file;
  // FileExists has seen a regular file; a FIFO put there since is not waited on.
  if (path.empty() || !file.Open(path, "r")) return "";
  int32_t lesson_size = INT32_MAX;  // without the lesson, any offset may do
  const std::string lesson = Locate(folder, kLessonName);
  std::error_code error;
  if (!lesson.empty()) {
    const auto size = fs::file_size(lesson, error);
    if (!error && size < static_cast<uintmax_t>(INT32_MAX)) lesson_size = static_cast<int32_t>(size);
  }
  SessionRecord session;
  if (!ReadSession(file, lesson_size, &session) || !session.has_topic) return "";
  const int menu = session.current_menu;
  const int item = session.selections[menu];
  const int page = std::min(session.current_page, session.topic_pages);
  return std::string(MenuTable[menu].title) + ", " + ItemAt(menu, item).text + ", page " + std::to_string(page) +
         " of " + std::to_string(session.topic_pages);
}

const char* IndexProblem(IndexLoad load) {
  switch (load) {
    case IndexLoad::kFound: return "";
    case IndexLoad::kMissing: return "no course index (VXTUTOR.NDX) found";
    case IndexLoad::kDamaged: return "the course index (VXTUTOR.NDX) is damaged";
    case IndexLoad::kDenied: return "permission denied";
  }
  return "";
}

// A report keeps of each learner only what its table shows.
void KeepTableFigures(LearnerProgress* progress) {
  for (AreaProgress& area : progress->areas) area.menus = {};
  progress->tests.resize(std::min<size_t>(progress->tests.size(), 3));
}

// Counts `record` against `course` into `row`; `shown` names the record in a problem.
void CountRecord(const std::string& record, const std::string& shown, const CourseIndex& course, LearnerRow* row) {
  if (course.load != IndexLoad::kFound) {
    row->problem = IndexProblem(course.load);
    return;
  }
  ProgressTally tally(*course.course);
  const RecordReadResult read = ReadLearnerRecord(record, tally);
  if (!read.ok()) {
    row->problem = (read.error == EACCES)
                       ? "permission denied"
                       : shown + " " + read.problem;
    return;
  }
  row->progress = tally.Result();
  KeepTableFigures(&row->progress);
}

// One operand of --report: a learner folder or a record file.
struct Operand {
  LearnerPath path;
  std::string problem;  // why it cannot be counted at all
};

bool LooksLikeRecordName(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  return ext.size() == 4 && (ext == ".REC" || ext == ".rec" || ext == ".Rec");
}

Operand Classify(const std::string& path) {
  Operand operand{{path, false}, ""};
  struct stat st{};
  // The teacher named it: a link given here is followed, as any command does.
  if (::stat(path.c_str(), &st) != 0) {
    operand.path.record_file = LooksLikeRecordName(path);
    if (errno == EACCES)
      operand.problem = "permission denied";
    else if (errno == ENOENT || errno == ENOTDIR)
      operand.problem = operand.path.record_file ? "no such record" : "no such folder";
    else
      operand.problem = std::strerror(errno);
    return operand;
  }
  // A folder that may not be searched is told when its files are looked for.
  if (S_ISDIR(st.st_mode)) return operand;
  operand.path.record_file = true;
  if (!S_ISREG(st.st_mode)) operand.problem = "neither a learner folder nor a record";
  return operand;
}

LearnerRow ReportRow(const Operand& operand, CourseLookup& courses) {
  LearnerRow row;
  if (!operand.problem.empty()) {
    row.problem = operand.problem;
    return row;
  }
  const std::string& path = operand.path.path;
  if (operand.path.record_file) {
    // A record on its own (a copy for the teacher) is counted as the tutor
    // started here would count it: against the course from the current
    // folder or PATH, else the installed course.
    CountRecord(path, TerminalText(fs::path(path).filename().string()), courses.Shared(), &row);
    return row;
  }
  // A folder of records alone (a teacher's copies) is counted against the
  // course found from the current folder or PATH, else the installed course.
  CountRecord(InFolder(path, kLearnerRecordName), kLearnerRecordName, courses.ForFolder(path), &row);
  return row;
}

// "" when written, else why not (the system's words for errno).
std::string WriteFile(const std::string& path, const std::string& text) {
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file << text;
    file.flush();
  }
  if (file) return "";
  return errno != 0 ? std::strerror(errno) : "write error";
}

}  // namespace

int RunProgressCommand(const ProgressOptions& options, const std::string& learner_folder,
                       const std::string& course_folder, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string record = RecordOf(learner_folder);
  if (options.reset) return ResetRecord(record, !options.yes, in, out, err);
  CourseLookup courses(course_folder);
  const CourseIndex course = courses.ForFolder(learner_folder);
  switch (course.load) {
    case IndexLoad::kFound: break;
    case IndexLoad::kMissing:
      err << "vxtutor: the course index VXTUTOR.NDX was not found: no progress can be counted.\n";
      return 1;
    case IndexLoad::kDamaged:
      err << "vxtutor: the course index VXTUTOR.NDX is damaged: no progress can be counted.\n";
      return 1;
    case IndexLoad::kDenied:
      err << "vxtutor: the course index VXTUTOR.NDX may not be read: permission denied.\n";
      return 1;
  }
  ProgressTally tally(*course.course);
  if (const RecordReadResult read = ReadLearnerRecord(record, tally); !read.ok()) {
    err << "vxtutor: the learner's record " << TerminalText(record) << " " << read.problem << ".\n";
    return 1;
  }
  const Glyphs glyphs = options.glyphs == BarGlyphs::kLocale  ? GlyphsOfLocale()
                        : options.glyphs == BarGlyphs::kAscii ? Glyphs::kAscii
                                                              : Glyphs::kUnicode;
  out << FormatLearnerReport(tally.Result(), ResumePlace(learner_folder), glyphs);
  return 0;
}

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<Operand> operands;
  std::vector<LearnerPath> paths;
  operands.reserve(options.folders.size());
  for (const std::string& folder : options.folders) {
    operands.push_back(Classify(folder));
    paths.push_back(operands.back().path);
  }
  const std::vector<std::string> names = LearnerNames(paths);
  CourseLookup courses(options.course_folder);
  std::vector<LearnerRow> rows;
  rows.reserve(operands.size());
  int status = 0;
  for (size_t i = 0; i < operands.size(); ++i) {
    rows.push_back(ReportRow(operands[i], courses));
    rows.back().name = names[i];
    if (!rows.back().problem.empty()) status = 1;  // told in its row; the other rows stand
  }
  out << FormatClassTable(rows);
  if (!options.html_file.empty()) {
    const std::string generated = "Made " + UtcText(std::time(nullptr), "%Y-%m-%d") + " from " +
                                  std::to_string(rows.size()) +
                                  (rows.size() == 1 ? " learner." : " learners.");
    if (const std::string why = WriteFile(options.html_file, FormatClassHtml(rows, generated)); !why.empty()) {
      err << "vxtutor: " << TerminalText(options.html_file) << " could not be written: " << why << ".\n";
      return 1;
    }
  }
  return status;
}

}  // namespace vx::progress
