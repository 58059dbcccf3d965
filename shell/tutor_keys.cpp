#include "shell/tutor_keys.h"

#include "console/key_codes.h"
#include "glossary/glossary_browser.h"
#include "menus/dialogs.h"
#include "shell/main_sequence.h"
#include "shell/tutor_parts.h"

namespace vx {

SharedKeyResult TutorKeys::Handle(int key, KeyPlace place) {
  if (key == key::kF1) {
    BrowseGlossary(tutor_.con, tutor_.colors, tutor_.files);
    return SharedKeyResult::kHandled;
  }
  if (key != key::kF10) return SharedKeyResult::kNotShared;
  if (!QuitDialog(tutor_.con, tutor_.colors)) return SharedKeyResult::kHandled;
  if (place == KeyPlace::kMenus) return SharedKeyResult::kQuit;
  SavePlace(tutor_);
  ExitProgram(tutor_, 0);
}

}  // namespace vx
