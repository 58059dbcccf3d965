#include "shell/data_files.h"

#include "shell/index_check.h"
#include "shell/index_file.h"
#include "shell/main_sequence.h"
#include "shell/safe_file.h"
#include "shell/session_file.h"

namespace vx {
namespace {

constexpr const char* kIndexName = "VXTUTOR.NDX";
constexpr const char* kLessonName = "VXTUTOR.TXT";
constexpr const char* kSessionName = "VXTUTOR.DEF";
constexpr const char* kColorName = "VXTUTOR.COL";

// Eighteen selections of 1 and no saved topic.
constexpr const char* kNewSession = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ";

constexpr int kColorRecordSize = 5;
constexpr char kDefaultColorRecord[kColorRecordSize] = {7, 120, 15, 14, 0};

// Opens a file found in the current directory or along the PATH; the
// plain-name attempt has failed already.
bool OpenFound(DataFile& file, const char* name, const char* mode) {
  const std::string found = FindDataFile(name);
  return !found.empty() && file.Open(found, mode);
}

void OpenIndex(Tutor& tutor, DataFile& index) {
  if (index.Open(kIndexName, "r")) return;
  if (!OpenFound(index, kIndexName, "r")) ExitProgram(tutor, 2);
}

void OpenLesson(Tutor& tutor) {
  if (tutor.lesson.Open(kLessonName)) {
    tutor.lesson_path = kLessonName;
    return;
  }
  const std::string found = FindDataFile(kLessonName);
  if (found.empty()) ExitProgram(tutor, 1);
  tutor.lesson_path = found;
  if (!tutor.lesson.Open(found)) ExitProgram(tutor, 1);
}

void OpenSession(Tutor& tutor) {
  DataFile& file = tutor.session_file;
  const bool opened = file.Open(kSessionName, "r+") || OpenFound(file, kSessionName, "r+");
  tutor.session_file_disabled = opened ? 0 : 1;
  if (opened) return;
  // A new file comes into being whole or not at all.
  if (ReplaceFile(kSessionName, kNewSession, InPlace::kNever) != 0 || !file.Open(kSessionName, "r+")) return;
  tutor.session_file_disabled = 0;
}

void OpenColors(Tutor& tutor) {
  DataFile& file = tutor.color_file;
  tutor.color_file_new = 0;
  if (file.Open(kColorName, "r+b")) return;
  const std::string found = FindDataFile(kColorName);
  if (!found.empty()) {
    if (!file.Open(found, "r+b")) WriteErrorNotice(tutor, 1);
    return;
  }
  // A new file is made holding the default record, whole or not at all.
  const std::string_view record(kDefaultColorRecord, kColorRecordSize);
  if (ReplaceFile(kColorName, record, InPlace::kNever) == 0 && file.Open(kColorName, "r+b"))
    tutor.color_file_new = 1;
  else
    WriteErrorNotice(tutor, 1);
}

void LoadColors(Tutor& tutor) {
  DataFile& file = tutor.color_file;
  if (tutor.color_file_new == 1) {
    tutor.color_file_new = 0;
    tutor.colors = ColorScheme{};  // the new file holds them already
    return;
  }
  if (!file.is_open()) return;
  signed char record[kColorRecordSize];
  file.Seek(0);
  if (file.Read(record, kColorRecordSize) != kColorRecordSize) {
    // A short record would give zero colours (black on black): keep the defaults.
    tutor.colors = ColorScheme{};
    return;
  }
  tutor.colors.text = record[0];
  tutor.colors.cursor = record[1];
  tutor.colors.selection = record[2];
  tutor.colors.glossary = record[3];
}

}  // namespace

void OpenDataFiles(Tutor& tutor, DataFile& index) {
  // Like the three kept files, a failing index read is the prompt's device error.
  index.set_error_handler([&tutor](std::string_view) { return CriticalErrorPrompt(tutor, false, 0); });
  OpenIndex(tutor, index);
  OpenLesson(tutor);
  OpenSession(tutor);
  OpenColors(tutor);
}

void OpenDataFiles(Tutor& tutor) {
  DataFile index;  // opened for the checks and messages, closed unread
  OpenDataFiles(tutor, index);
}

void LoadDataFiles(Tutor& tutor) {
  DataFile index;  // the one data file that is not kept open
  OpenDataFiles(tutor, index);
  ReadIndex(index, tutor.tables);
  if (!IndexFitsLesson(tutor.tables, tutor.lesson.Size())) ExitProgram(tutor, 2);
  LoadColors(tutor);
  if (tutor.session_file_disabled == 1) WriteErrorNotice(tutor, 0);
  index.Close();
}

}  // namespace vx
