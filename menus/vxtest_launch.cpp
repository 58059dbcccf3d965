#include "menus/vxtest_launch.h"

#include <stdlib.h>

#include <string>
#include <vector>

#include "console/screen_frame.h"
#include "menus/dialogs.h"
#include "files/data_file.h"
#include "files/install_layout.h"

namespace vx {
namespace {

// Index 0 comes from "Test selections" only; 1 to 3 from a test item or the
// end of the sequence of menus 1 to 3.
constexpr const char* kSelectors[4] = {"QXT", "HARDWARE", "DOS", "SOFTWARE"};

// Searched in this order; the first one missing is the one named.
constexpr const char* kTestFiles[3] = {"VXTEST.EXE", "VXTEST.TXT", "VXTEST.NDX"};

}  // namespace

MenuNext RunTestProgram(Console& con, const ColorScheme& colors, LearnerRecord& record, int list_index) {
  if (list_index < 0 || list_index > 3) return MenuNext::kStay;
  std::string program;
  for (int i = 0; i < 3; ++i) {
    // The program is also looked for where an install keeps it.
    const std::string found = i == 0 ? FindTestProgram(kTestFiles[i]) : FindDataFile(kTestFiles[i]);
    if (found.empty()) {
      MissingFileNotice(con, colors, i + 1);
      return MenuNext::kStay;
    }
    if (i == 0) program = found;
  }
  // The argument list is handed over as it is: no shell parses it. The
  // platform leaves the full-screen mode for the child and takes it back.
  const std::vector<std::string> args = {"VXTEST.EXE", kSelectors[list_index]};
  // Its arguments are fixed: the record it appends to goes in the environment.
  ::setenv(kRecordVariable, record.PathForChild().c_str(), 1);
  const int result = con.platform().RunChild(program, args);
  if (result == 1) return MenuNext::kEnd;
  if (result == 0) {
    DrawTitleBar(con, colors);
    DrawMenuHelp(con, colors);
    con.SetCursorVisible(0);
    return MenuNext::kStay;
  }
  NoMemoryNotice(con, colors);
  return MenuNext::kStay;
}

}  // namespace vx
