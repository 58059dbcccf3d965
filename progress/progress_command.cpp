#include "progress/progress_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "data/learner_record.h"
#include "data/menu_tree.h"
#include "progress/class_report.h"
#include "progress/learner_report.h"
#include "progress/record_reset.h"
#include "data/data_file.h"
#include "data/index_file.h"
#include "data/session_record.h"

namespace vx::progress {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "VXTUTOR.NDX";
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

enum class IndexLoad { kFound, kMissing, kDamaged };

// The tutor takes its index on trust; a report does not, since a cut or
// foreign index would only show every page as one the course no longer has.
IndexLoad LoadOneIndex(const std::string& folder, TopicTables* tables) {
  const std::string path = Locate(folder, kIndexName);
  DataFile file;
  if (path.empty() || !file.Open(path, "r")) return IndexLoad::kMissing;
  return DecodeIndex(file.ReadAll(), *tables).values == kIndexValueCount ? IndexLoad::kFound : IndexLoad::kDamaged;
}

// The learner's folder (then the tutor's own search), then the installed course.
IndexLoad LoadIndex(const std::string& folder, const std::string& course_folder, TopicTables* tables) {
  const IndexLoad own = LoadOneIndex(folder, tables);
  if (own != IndexLoad::kMissing || course_folder.empty()) return own;
  *tables = TopicTables{};
  return LoadOneIndex(course_folder, tables);
}

// Where "Resume prior session" would go: "" when the session holds nothing.
std::string ResumePlace(const std::string& folder) {
  const std::string path = Locate(folder, kSessionName);
  DataFile file;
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

std::string FolderName(const std::string& folder) {
  fs::path path = fs::path(folder).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();  // "anna/" -> "anna"
  if (path.empty() || path == "." || path == "..") {
    std::error_code error;
    path = fs::absolute(path, error).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
  }
  // The root folder has no name of its own; a row without a name reads as
  // the row above continued.
  return path.has_filename() ? path.filename().string() : path.string();
}

LearnerRow ReportRow(const std::string& folder, const std::string& course_folder) {
  LearnerRow row;
  row.name = FolderName(folder);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    row.problem = "no such folder";
    return row;
  }
  TopicTables tables;
  // A folder of records alone (a teacher's copies) is counted against the
  // installed course, as the tutor itself would run it.
  switch (LoadIndex(folder, course_folder, &tables)) {
    case IndexLoad::kFound: break;
    case IndexLoad::kMissing: row.problem = "no course index (VXTUTOR.NDX) found"; return row;
    case IndexLoad::kDamaged: row.problem = "the course index (VXTUTOR.NDX) is damaged"; return row;
  }
  RecordContents record;
  if (!ReadLearnerRecord(InFolder(folder, kLearnerRecordName), &record)) {
    row.problem = "the record cannot be read";
    return row;
  }
  row.progress = TallyProgress(record, CourseMap(tables));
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
  if (options.reset) return ResetRecord(InFolder(learner_folder, kLearnerRecordName), !options.yes, in, out, err);
  TopicTables tables;
  switch (LoadIndex(learner_folder, course_folder, &tables)) {
    case IndexLoad::kFound: break;
    case IndexLoad::kMissing:
      err << "vxtutor: the course index VXTUTOR.NDX was not found: no progress can be counted.\n";
      return 1;
    case IndexLoad::kDamaged:
      err << "vxtutor: the course index VXTUTOR.NDX is damaged: no progress can be counted.\n";
      return 1;
  }
  RecordContents record;
  const std::string path = InFolder(learner_folder, kLearnerRecordName);
  if (!ReadLearnerRecord(path, &record)) {
    err << "vxtutor: the learner's record " << path << " cannot be read.\n";
    return 1;
  }
  out << FormatLearnerReport(TallyProgress(record, CourseMap(tables)), ResumePlace(learner_folder));
  return 0;
}

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<LearnerRow> rows;
  int status = 0;
  for (const std::string& folder : options.folders) {
    rows.push_back(ReportRow(folder, options.course_folder));
    if (!rows.back().problem.empty()) status = 1;  // told in its row; the other rows stand
  }
  out << FormatClassTable(rows);
  if (!options.html_file.empty()) {
    const std::string generated = "Made " + UtcText(std::time(nullptr), "%Y-%m-%d") + " from " + std::to_string(rows.size()) +
                                  (rows.size() == 1 ? " learner folder." : " learner folders.");
    if (const std::string why = WriteFile(options.html_file, FormatClassHtml(rows, generated)); !why.empty()) {
      err << "vxtutor: " << options.html_file << " could not be written: " << why << ".\n";
      return 1;
    }
  }
  return status;
}

}  // namespace vx::progress
