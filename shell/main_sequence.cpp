#include "shell/main_sequence.h"

#include <cstdlib>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "state/session_file.h"
#include "menus/menu_loop.h"
#include "shell/data_files.h"
#include "shell/opening_screens.h"
#include "shell/tutor_keys.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

constexpr const char* kExitMessages[3] = {
    " ",
    "ERROR...File VXTUTOR.TXT missing or damaged.",
    "ERROR...File VXTUTOR.NDX missing or damaged.",
};

constexpr int kPromptRow = Offset(24, 0);
constexpr int kAbortWord = Offset(24, 40);
constexpr int kRetryWord = Offset(24, 49);

// The screen as the user had it before the tutor: blank in start_attribute,
// black border, cursor shown on row 1.
void ClearToStartScreen(Tutor& tutor) {
  Console& con = tutor.con;
  con.ClearWindow(0, 0, 25, 80, tutor.start_attribute);
  con.SetBorder(0);
  con.MoveCursor(1, 0);
  con.SetCursorVisible(1);
}

// The record lies beside the session file, wherever the search found it (a
// course folder along PATH) or made it (the current folder); with no session
// file there is no learner's folder, and nothing is recorded.
void PlaceRecord(Tutor& tutor) {
  if (tutor.files.session_file_disabled)
    tutor.record.Disable();
  else
    tutor.record.SetPath(RecordPathBeside(tutor.files.session_file.path()));
}

// A record that could not be written is told once the screen has ended.
void PassRecordFailure(Tutor& tutor) {
  const std::string note = tutor.record.TakeFailureNote();
  if (!note.empty()) tutor.con.platform().SetExitWarning(note);
}

void CloseAllFiles(Tutor& tutor) {
  tutor.files.lesson.Close();
  tutor.files.session_file.Close();
  tutor.files.color_file.Close();
}

void DrawPrompt(Tutor& tutor, bool disk, int drive) {
  static constexpr const char* kDriveLetters[3] = {"A: ", "B: ", "C: "};
  Console& con = tutor.con;
  char blanks[80];
  for (int i = 0; i < 79; ++i) blanks[i] = ' ';
  blanks[79] = 0;
  con.PutText(kPromptRow, blanks, uint16_t{80}, tutor.colors.selection);
  con.Beep();
  if (disk) {
    con.PutChars(kPromptRow, "Error reading drive ");
    if (drive >= 0 && drive <= 2) con.PutChars(Offset(24, 20), kDriveLetters[drive]);
  } else {
    con.PutChars(kPromptRow, "Device error. ");
  }
  con.PutChars(kAbortWord, "Abort or Retry ? ");
  con.PutAttr(kAbortWord, 5, tutor.colors.cursor);
}

}  // namespace

void InstallCriticalErrorPrompt(Tutor& tutor) {
  // There are no drive letters here: a failing file read or write is the
  // device error of the prompt.
  auto prompt = [&tutor](std::string_view) { return CriticalErrorPrompt(tutor, false, 0); };
  tutor.files.lesson.set_error_handler(prompt);
  tutor.files.session_file.set_error_handler(prompt);
  tutor.files.color_file.set_error_handler(prompt);
}

void QuitOnRequest(Tutor& tutor, int signal) {
  if (tutor.topic.on_screen) SavePlace(tutor);
  if (signal == 0) ExitProgram(tutor, 0);
  tutor.con.platform().EndBySignal(signal);
  std::abort();  // EndBySignal does not return
}

void RunTutor(Tutor& tutor) {
  Console& con = tutor.con;
  con.SetQuitHandler([&tutor](int signal) { QuitOnRequest(tutor, signal); });
  // F1 and F10 for the screens that take them; a test's handler (the same
  // kind) is kept.
  TutorKeys keys(tutor);
  const bool own_keys = con.shared_keys() == nullptr;
  if (own_keys) con.SetSharedKeys(&keys);
  struct ForgetKeys {
    Console& con;
    bool own;
    ~ForgetKeys() {
      if (own) con.SetSharedKeys(nullptr);
    }
  } forget{con, own_keys};
  InstallCriticalErrorPrompt(tutor);
  tutor.files.session_file_disabled = false;
  tutor.files.color_file_disabled = false;
  tutor.colors = ColorScheme{};
  con.SetCursorVisible(0);
  tutor.start_attribute = con.ReadAttrAtCursor();
  tutor.monochrome_display = con.DetectMonochrome() == 1;
  LoadDataFiles(tutor);
  PlaceRecord(tutor);
  DrawTitleBar(con, tutor.colors);
  con.SetBorder(tutor.colors.text);
  ShowOpeningScreens(tutor);
  DrawMenuHelp(con, tutor.colors);
  MenuLoop(MenusOf(tutor));
  ExitProgram(tutor, 0);
}

void ExitProgram(Tutor& tutor, int reason) {
  if (reason < 0 || reason > 2) reason = 0;
  Console& con = tutor.con;
  if (reason != 0) con.Beep();
  ClearToStartScreen(tutor);
  con.PutChars(Offset(0, 0), kExitMessages[reason]);
  con.Present();
  if (reason != 0) con.platform().SetExitMessage(kExitMessages[reason]);
  PassRecordFailure(tutor);
  // A start that failed for a missing file must not report success.
  con.platform().Exit(reason == 0 ? 0 : 1);
  std::abort();  // Exit does not return
}

bool CriticalErrorPrompt(Tutor& tutor, bool disk, int drive) {
  Console& con = tutor.con;
  bool retry = false;
  con.Beep();
  uint8_t saved_row[kRowBytes];
  con.SaveBlock(saved_row, kPromptRow, kRowBytes);
  DrawPrompt(tutor, disk, drive);
  for (;;) {
    const int key = con.ReadKey();
    if (key == 'A' || key == 'a') {
      retry = false;
    } else if (key == 'R' || key == 'r') {
      retry = true;
    } else if (key == key::kRight && !retry) {
      retry = true;
      con.PutAttr(kAbortWord, 5, tutor.colors.selection);
      con.PutAttr(kRetryWord, 5, tutor.colors.cursor);
      continue;
    } else if (key == key::kLeft && retry) {
      retry = false;
      con.PutAttr(kRetryWord, 5, tutor.colors.selection);
      con.PutAttr(kAbortWord, 5, tutor.colors.cursor);
      continue;
    } else if (key != key::kEnter) {
      continue;
    }
    break;
  }
  if (retry) {
    con.RestoreBlock(saved_row, kPromptRow, kRowBytes);
    return true;
  }
  ClearToStartScreen(tutor);
  CloseAllFiles(tutor);
  con.Present();
  PassRecordFailure(tutor);
  con.platform().Exit(kAbortExitStatus);
  std::abort();  // Exit does not return
}

}  // namespace vx
