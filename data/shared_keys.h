#pragma once
// F1 (the glossary) and F10 (quit) mean the same in every loop that reads
// keys: the menus, the page loop and the answer field. The loops hand those
// keys to this one handler, which the program's top supplies (shell/), so that
// no subsystem has to know the glossary, the quit dialog or the way out.
namespace vx {

enum class KeyPlace { kMenus, kTopic };

enum class SharedKeyResult {
  kNotShared,  // neither F1 nor F10: the loop handles the key itself
  kHandled,    // the glossary was shown, or quitting was declined
  kQuit,       // quitting confirmed in the menus: the menu loop ends
};

class SharedKeys {
 public:
  virtual ~SharedKeys() = default;
  // In a topic a confirmed quit saves the session and ends the program.
  virtual SharedKeyResult Handle(int key, KeyPlace place) = 0;
};

}  // namespace vx
