#include "shell/session_file.h"

#include <string>

#include "lesson/topic_navigation.h"
#include "menus/box_drawing.h"
#include "shell/main_sequence.h"
#include "shell/safe_file.h"
#include "shell/session_record.h"

namespace vx {
namespace {

constexpr int kNoticeTop = 2128;  // row 13, column 24
constexpr int kNoticeWidth = 30;
constexpr const char* kNoticeLines[2] = {
    "  Error writing VXTUTOR.DEF   ",
    "  Error writing VXTUTOR.COL   ",
};

}  // namespace

void SaveSession(Tutor& tutor) {
  if (tutor.session_file_disabled == 1) {
    WriteErrorNotice(tutor, 0);
    return;
  }
  DataFile& file = tutor.session_file;
  if (!file.is_open()) {
    WriteErrorNotice(tutor, 0);
    return;
  }
  // The record replaces the file whole, so a failing disk leaves the last
  // good one; Retry after a device error writes all of it again.
  const std::string path = file.path();
  const int error = ReplaceFileRetrying(path, FormatSession(tutor), InPlace::kWhenFolderIsReadOnly,
                                        [&tutor] { return CriticalErrorPrompt(tutor, false, 0); });
  if (error != 0) {
    WriteErrorNotice(tutor, 0);
    return;
  }
  file.Open(path, "r+");  // the handle follows the new file for the resume
}

void ResumeSession(Tutor& tutor) {
  if (tutor.session_file_disabled == 1) return;
  DataFile& file = tutor.session_file;
  if (!file.Seek(0)) return;
  SessionRecord record;
  if (!ReadSession(file, tutor.lesson.Size(), &record)) return;  // damaged: nothing applied
  ApplySession(record, tutor);
  if (record.has_topic) ResumeTopic(tutor);
}

void WriteErrorNotice(Tutor& tutor, int which) {
  Console& con = tutor.con;
  con.Beep();
  DrawBox(con, kNoticeTop, kNoticeWidth, {kNoticeLines[which == 1 ? 1 : 0]}, tutor.colors.selection);
  if (which == 1) {
    tutor.color_file_disabled = 1;
  } else {
    tutor.session_file_disabled = 1;
    // The file itself stays: it still holds the last place that was saved.
    tutor.session_file.Close();
  }
  con.PauseTicks();
}

}  // namespace vx
