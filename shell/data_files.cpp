#include "shell/data_files.h"

// Placeholder until the data files are built.
namespace vx {
void LoadDataFiles(Tutor&) {}
void OpenDataFiles(Tutor&) {}
void ShowOpeningScreens(Tutor&) {}
}  // namespace vx
