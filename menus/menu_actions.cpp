#include "menus/menu_actions.h"

#include "lesson/topic_navigation.h"
#include "menus/color_setup.h"
#include "menus/dialogs.h"
#include "formats/menu_tree.h"
#include "menus/test_launch.h"
#include "state/session_file.h"

namespace vx {
namespace {

MenuNext RunTopic(Tutor& tutor, int selection) {
  const int test_list = SequenceTestList(tutor.menus.current_menu, selection);
  // A topic left with Esc (TopicEnd::kAborted) is not followed by its test.
  const TopicEnd end = StartTopic(tutor, tutor.menus.current_menu, selection - 1);
  if (test_list >= 0 && end != TopicEnd::kAborted) return RunTestProgram(tutor, test_list);
  return MenuNext::kStay;
}

void SetUpColor(Tutor& tutor, int selection) {
  if (selection < 1 || selection > 4) return;
  if (tutor.monochrome_display)
    MonochromeNotice(tutor.con, tutor.colors);
  else
    ColorSetup(tutor, static_cast<ColorRole>(selection));
}

void Resume(Tutor& tutor) {
  if (ResumeDialog(tutor.con, tutor.colors)) {
    if (ResumeSession(tutor.files, tutor.menus, tutor.topic)) ResumeTopic(tutor);
  } else
    tutor.menus.current_menu = 0;
}

}  // namespace

int SequenceTestList(int menu, int selection) {
  return menu >= 1 && menu <= 3 && selection == 1 ? menu : -1;
}

MenuNext ActOnItem(Tutor& tutor) {
  const int selection = tutor.menus.selections[tutor.menus.current_menu];
  const int action = ItemAt(tutor.menus.current_menu, selection).action;
  switch (action) {
    case kActionTopic: return RunTopic(tutor, selection);
    case kActionColorSetup: SetUpColor(tutor, selection); return MenuNext::kStay;
    case kActionQuit: return QuitDialog(tutor.con, tutor.colors) ? MenuNext::kEnd : MenuNext::kStay;
    case kActionResume: Resume(tutor); return MenuNext::kStay;
    case kActionTestQxt: case kActionTestHardware: case kActionTestDos: case kActionTestSoftware:
      return RunTestProgram(tutor, action - kActionTestQxt);
    default:
      // Every other code is a submenu; the tree holds no code above 17 (checked where it is built).
      if (action < kMenuCount) tutor.menus.current_menu = action;
      return MenuNext::kStay;
  }
}

}  // namespace vx
