#include "shell/session_file.h"

#include <cstdio>
#include <string>

#include "lesson/topic_navigation.h"
#include "menus/box_drawing.h"
#include "shell/session_record.h"

namespace vx {
namespace {

constexpr const char* kSessionName = "VXTUTOR.DEF";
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
  // The file is rewritten from its start and never shortened: a shorter
  // record leaves old bytes after it, which the reader never reaches.
  DataFile& file = tutor.session_file;
  const std::string text = FormatSession(tutor);
  if (!file.Seek(0) || !file.Write(text) || !file.Flush()) WriteErrorNotice(tutor, 0);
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
    // A write to the open file failed: drop it, so the next start makes a fresh one.
    if (tutor.session_file.is_open()) {
      tutor.session_file.Close();
      std::remove(kSessionName);
    }
  }
  con.PauseTicks();
}

}  // namespace vx
