#pragma once
#include "shell/tutor.h"

namespace vx {

// Finds, opens or creates the four data files, reads the index and the colours.
void LoadDataFiles(Tutor& tutor);
void OpenDataFiles(Tutor& tutor);
// The same, handing the open index to the caller, which reads and closes it.
// True when the colour file was created just now.
bool OpenDataFiles(Tutor& tutor, DataFile& index);

}  // namespace vx
