#pragma once
#include <string_view>

#include "shell/tutor.h"

namespace vx {

// The main sequence: start-up, opening screens, the menu loop, the end.
// Returns only through ExitProgram.
[[noreturn]] void RunTutor(Tutor& tutor);

// The one way out: 0 normal end, 1 lesson file missing, 2 index file missing.
[[noreturn]] void ExitProgram(Tutor& tutor, int reason);

// What a request to end from outside the screens does (SIGHUP, SIGTERM,
// SIGINT, or F10 on the size notice: signal 0): what a confirmed quit does,
// the place saved when a topic is open; a signal then ends the program with
// its own status (128 + signal). Installed by RunTutor.
[[noreturn]] void QuitOnRequest(Tutor& tutor, int signal);

// Asked while a disk or device operation fails. True: Retry. Abort ends the
// program and does not return.
bool CriticalErrorPrompt(Tutor& tutor, bool disk, int drive);

// The first step of RunTutor: I/O errors of the open data files go to the
// prompt above.
void InstallCriticalErrorPrompt(Tutor& tutor);

// The exit status of an Abort in the critical-error prompt.
constexpr int kAbortExitStatus = 3;

}  // namespace vx
