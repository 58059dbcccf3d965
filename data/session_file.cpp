#include "data/session_file.h"

#include <cstdio>
#include <string>

#include "console/box_drawing.h"
#include "data/session_record.h"

namespace vx {
namespace {

constexpr const char* kSessionName = "VXTUTOR.DEF";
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
  // The file is rewritten from its start and never shortened: a shorter
  // record leaves old bytes after it, which the reader never reaches.
  DataFile& file = tutor.files.session_file;
  const std::string text = FormatSession(tutor.menus, tutor.topic);
  if (!file.Seek(0) || !file.Write(text) || !file.Flush()) WriteErrorNotice(tutor, SavedFile::kSession);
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
    // A write to the open file failed: drop it, so the next start makes a fresh one.
    if (tutor.files.session_file.is_open()) {
      tutor.files.session_file.Close();
      std::remove(kSessionName);
    }
  }
  con.PauseTicks();
}

}  // namespace vx
