#include "menus/menu_actions.h"

#include "lesson/topic_navigation.h"
#include "menus/color_setup.h"
#include "menus/dialogs.h"
#include "menus/menu_tree.h"
#include "menus/test_launch.h"
#include "shell/session_file.h"

namespace vx {
namespace {

int RunTopic(Tutor& tutor, int selection) {
  const int test_list = SequenceTestList(tutor.current_menu, selection);
  tutor.sequence_aborted = 0;
  StartTopic(tutor, tutor.current_menu, selection - 1);
  if (test_list >= 0 && tutor.sequence_aborted == 0) return RunTestProgram(tutor, test_list);
  tutor.sequence_aborted = 0;
  return 0;
}

void SetUpColor(Tutor& tutor, int role) {
  if (tutor.monochrome_display == 1)
    MonochromeNotice(tutor);
  else
    ColorSetup(tutor, role);
}

void Resume(Tutor& tutor) {
  if (ResumeDialog(tutor.con, tutor.colors) == 1)
    ResumeSession(tutor);
  else
    tutor.current_menu = 0;
}

}  // namespace

int SequenceTestList(int menu, int selection) {
  return menu >= 1 && menu <= 3 && selection == 1 ? menu : -1;
}

int ActOnItem(Tutor& tutor) {
  const int selection = tutor.selections[tutor.current_menu];
  const int action = ItemAt(tutor.current_menu, selection).action;
  switch (action) {
    case kActionTopic: return RunTopic(tutor, selection);
    case kActionColorSetup: SetUpColor(tutor, selection); return 0;
    case kActionQuit: return QuitDialog(tutor.con, tutor.colors);
    case kActionResume: Resume(tutor); return 0;
    case kActionTestQxt: case kActionTestHardware: case kActionTestDos: case kActionTestSoftware:
      return RunTestProgram(tutor, action - kActionTestQxt);
    default:
      // Every other code is a submenu; the tree holds no code above 17 (checked where it is built).
      if (action < kMenuCount) tutor.current_menu = action;
      return 0;
  }
}

}  // namespace vx
