#include "menus/menu_actions.h"

#include "lesson/topic_navigation.h"
#include "menus/color_setup.h"
#include "menus/dialogs.h"
#include "formats/menu_tree.h"
#include "menus/vxtest_launch.h"
#include "menus/menu_context.h"
#include "menus/session_place.h"

namespace vx {
namespace {

MenuNext RunTopic(const MenuContext& m, int selection) {
  const int test_list = SequenceTestList(m.menus.current_menu, selection);
  // A topic left with Esc (TopicEnd::kAborted) is not followed by its test.
  const TopicEnd end = StartTopic(TopicContextOf(m), m.menus.current_menu, selection - 1);
  if (test_list >= 0 && end != TopicEnd::kAborted) return RunTestProgram(m.con, m.colors, m.record, test_list);
  return MenuNext::kStay;
}

void SetUpColor(const MenuContext& m, int selection) {
  if (selection < 1 || selection > 4) return;
  if (m.monochrome_display)
    MonochromeNotice(m.con, m.colors);
  else
    ColorSetup(m.con, m.colors, m.files, static_cast<ColorRole>(selection));
}

void Resume(const MenuContext& m) {
  if (ResumeDialog(m.con, m.colors)) {
    if (ResumeSession(m.files, m.menus, m.topic)) ReopenTopic(m);
  } else
    m.menus.current_menu = 0;
}

}  // namespace

int SequenceTestList(int menu, int selection) {
  return menu >= 1 && menu <= 3 && selection == 1 ? menu : -1;
}

MenuNext ActOnItem(const MenuContext& m) {
  const int selection = m.menus.selections[m.menus.current_menu];
  const int action = ItemAt(m.menus.current_menu, selection).action;
  switch (action) {
    case kActionTopic: return RunTopic(m, selection);
    case kActionColorSetup: SetUpColor(m, selection); return MenuNext::kStay;
    case kActionQuit: return QuitDialog(m.con, m.colors) ? MenuNext::kEnd : MenuNext::kStay;
    case kActionResume: Resume(m); return MenuNext::kStay;
    case kActionTestQxt: case kActionTestHardware: case kActionTestDos: case kActionTestSoftware:
      return RunTestProgram(m.con, m.colors, m.record, action - kActionTestQxt);
    default:
      // Every other code is a submenu; the tree holds no code above 17 (checked where it is built).
      if (action < kMenuCount) m.menus.current_menu = action;
      return MenuNext::kStay;
  }
}

}  // namespace vx
