#include "shell/data_files.h"

#include "formats/color_record.h"
#include "formats/index_check.h"
#include "formats/index_file.h"
#include "files/safe_file.h"
#include "state/session_file.h"
#include "shell/main_sequence.h"

namespace vx {
namespace {

constexpr const char* kIndexName = "VXTUTOR.NDX";
constexpr const char* kLessonName = "VXTUTOR.TXT";
constexpr const char* kSessionName = "VXTUTOR.DEF";
constexpr const char* kColorName = "VXTUTOR.COL";

// Eighteen selections of 1 and no saved topic.
constexpr const char* kNewSession = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ";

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
  if (tutor.files.lesson.Open(kLessonName)) {
    tutor.files.lesson_path = kLessonName;
    return;
  }
  const std::string found = FindDataFile(kLessonName);
  if (found.empty()) ExitProgram(tutor, 1);
  tutor.files.lesson_path = found;
  if (!tutor.files.lesson.Open(found)) ExitProgram(tutor, 1);
}

void OpenSession(Tutor& tutor) {
  DataFile& file = tutor.files.session_file;
  const bool opened = file.Open(kSessionName, "r+") || OpenFound(file, kSessionName, "r+");
  tutor.files.session_file_disabled = !opened;
  if (opened) return;
  // A new file comes into being whole or not at all.
  if (ReplaceFile(kSessionName, kNewSession, InPlace::kNever) != 0 || !file.Open(kSessionName, "r+")) return;
  tutor.files.session_file_disabled = false;
}

// A data file that cannot be written is given up for the run, with the notice.
void CannotWrite(Tutor& tutor, SavedFile which) {
  StopSaving(tutor.files, which);
  WriteErrorNotice(tutor.con, tutor.colors, which);
}

// True when the colour file was created just now (it gets the default record).
bool OpenColors(Tutor& tutor) {
  DataFile& file = tutor.files.color_file;
  if (file.Open(kColorName, "r+b")) return false;
  const std::string found = FindDataFile(kColorName);
  if (!found.empty()) {
    if (!file.Open(found, "r+b")) CannotWrite(tutor, SavedFile::kColors);
    return false;
  }
  // A new file is made holding the default record, whole or not at all.
  if (ReplaceFile(kColorName, EncodeColorRecord(ColorScheme{}), InPlace::kNever) == 0 &&
      file.Open(kColorName, "r+b"))
    return true;
  CannotWrite(tutor, SavedFile::kColors);
  return false;
}

void LoadColors(Tutor& tutor, bool color_file_new) {
  DataFile& file = tutor.files.color_file;
  if (color_file_new) {
    tutor.colors = ColorScheme{};  // the new file holds them already
    return;
  }
  if (!file.is_open()) return;
  char record[kColorRecordSize];
  file.Seek(0);
  const size_t got = file.Read(record, kColorRecordSize);
  // A short record would give zero colours (black on black): keep the defaults.
  if (!DecodeColorRecord(std::string_view(record, got), kColorRecordSize, &tutor.colors))
    tutor.colors = ColorScheme{};
}

}  // namespace

bool OpenDataFiles(Tutor& tutor, DataFile& index) {
  // Like the three kept files, a failing index read is the prompt's device error.
  index.set_error_handler([&tutor](std::string_view) { return CriticalErrorPrompt(tutor, false, 0); });
  OpenIndex(tutor, index);
  OpenLesson(tutor);
  OpenSession(tutor);
  return OpenColors(tutor);
}

void OpenDataFiles(Tutor& tutor) {
  DataFile index;  // opened for the checks and messages, closed unread
  OpenDataFiles(tutor, index);
}

void LoadDataFiles(Tutor& tutor) {
  DataFile index;  // the one data file that is not kept open
  const bool color_file_new = OpenDataFiles(tutor, index);
  ReadIndex(index, tutor.files.tables);
  if (!IndexFitsLesson(tutor.files.tables, tutor.files.lesson.Size())) ExitProgram(tutor, 2);
  LoadColors(tutor, color_file_new);
  if (tutor.files.session_file_disabled) CannotWrite(tutor, SavedFile::kSession);
  index.Close();
}

}  // namespace vx
