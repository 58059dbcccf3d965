#include "state/session_file.h"

#include <string>

#include "files/safe_file.h"

namespace vx {

bool WriteSessionFile(CourseFiles& files, const SessionRecord& record) {
  DataFile& file = files.session_file;
  if (files.session_file_disabled || !file.is_open()) {
    StopSaving(files, SavedFile::kSession);
    return false;
  }
  // The record replaces the file whole, so a failing disk leaves the last
  // good one; Retry after a device error writes all of it again.
  const std::string path = file.path();
  const int error =
      ReplaceFileRetrying(path, EncodeSession(record), InPlace::kWhenFolderIsReadOnly, RetryOf(file));
  if (error != 0) {
    StopSaving(files, SavedFile::kSession);
    return false;
  }
  file.Open(path, "r+");  // the handle follows the new file for the resume
  return true;
}

bool ReadSessionFile(CourseFiles& files, SessionRecord* record) {
  if (files.session_file_disabled) return false;
  DataFile& file = files.session_file;
  if (!file.Seek(0)) return false;
  return ReadSession(file, files.lesson.Size(), record);
}

void StopSaving(CourseFiles& files, SavedFile which) {
  if (which == SavedFile::kColors) {
    files.color_file_disabled = true;
  } else {
    files.session_file_disabled = true;
    files.session_file.Close();
  }
}

}  // namespace vx
