#include "data/session_file.h"

#include <string>

#include "console/box_drawing.h"
#include "data/safe_file.h"
#include "data/session_record.h"

namespace vx {
namespace {

constexpr int kNoticeTop = Offset(kNoticeRow, kNoticeColumn);
constexpr int kNoticeWidth = kNoticeInnerWidth;
constexpr const char* kNoticeLines[2] = {
    "  Error writing VXTUTOR.DEF   ",
    "  Error writing VXTUTOR.COL   ",
};

}  // namespace

void SaveSession(Tutor& tutor) {
  if (tutor.files.session_file_disabled) {
    WriteErrorNotice(tutor, SavedFile::kSession);
    return;
  }
  DataFile& file = tutor.files.session_file;
  if (!file.is_open()) {
    WriteErrorNotice(tutor, SavedFile::kSession);
    return;
  }
  // The record replaces the file whole, so a failing disk leaves the last
  // good one; Retry after a device error writes all of it again.
  const std::string path = file.path();
  const int error = ReplaceFileRetrying(path, FormatSession(tutor.menus, tutor.topic),
                                        InPlace::kWhenFolderIsReadOnly, RetryOf(file));
  if (error != 0) {
    WriteErrorNotice(tutor, SavedFile::kSession);
    return;
  }
  file.Open(path, "r+");  // the handle follows the new file for the resume
}

bool ResumeSession(Tutor& tutor) {
  if (tutor.files.session_file_disabled) return false;
  DataFile& file = tutor.files.session_file;
  if (!file.Seek(0)) return false;
  SessionRecord record;
  if (!ReadSession(file, tutor.files.lesson.Size(), &record)) return false;  // damaged: nothing applied
  ApplySession(record, tutor.menus, tutor.topic);
  return record.has_topic;
}

void WriteErrorNotice(Tutor& tutor, SavedFile which) {
  Console& con = tutor.con;
  con.Beep();
  DrawBox(con, kNoticeTop, kNoticeWidth, {kNoticeLines[which == SavedFile::kColors ? 1 : 0]}, tutor.colors.selection);
  if (which == SavedFile::kColors) {
    tutor.files.color_file_disabled = true;
  } else {
    tutor.files.session_file_disabled = true;
    // The file itself stays: it still holds the last place that was saved.
    tutor.files.session_file.Close();
  }
  con.PauseTicks();
}

}  // namespace vx
