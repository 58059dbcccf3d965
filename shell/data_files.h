#pragma once
#include "shell/tutor.h"

namespace vx {

// Finds, opens or creates the four data files, reads the index and the colours.
void LoadDataFiles(Tutor& tutor);
void OpenDataFiles(Tutor& tutor);

// The two opening screens from the lesson file.
void ShowOpeningScreens(Tutor& tutor);

}  // namespace vx
