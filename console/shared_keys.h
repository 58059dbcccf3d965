#pragma once
// F1 (the glossary) and F10 (quit) mean the same on every screen that takes
// them: the menus, the page loop and the answer field. One handler, supplied by
// the program's top (shell/), answers them, so that no subsystem has to know
// the glossary, the quit dialog or the way out. Console::ReadKey hands a key
// to it only while a screen that takes it has its scope open
// (SharedKeysLive); everywhere else F1 and F10 are ordinary keys.
#include <functional>

namespace vx {

class Console;

enum class KeyPlace { kMenus, kTopic };

enum class SharedKeyResult {
  kNotShared,  // neither F1 nor F10: the screen handles the key itself
  kHandled,    // the glossary was shown, or quitting was declined
  kQuit,       // quitting confirmed in the menus: the menu loop ends
};

class SharedKeys {
 public:
  virtual ~SharedKeys() = default;
  // In a topic a confirmed quit saves the session and ends the program.
  virtual SharedKeyResult Handle(int key, KeyPlace place) = 0;
};

// Which shared keys a screen takes, and what it does around the handler.
struct SharedKeyScope {
  KeyPlace place = KeyPlace::kMenus;
  bool glossary = false;  // F1 is live
  bool quit = false;      // F10 is live
  std::function<void()> before;         // before the handler runs
  std::function<void(int key)> after;   // after it, when the screen goes on

  bool Takes(int key) const;
};

// Opens a screen's scope for as long as it lives, and puts back the scope
// that was open before (none, by default).
class SharedKeysLive {
 public:
  SharedKeysLive(Console& con, const SharedKeyScope& scope);
  ~SharedKeysLive();
  SharedKeysLive(const SharedKeysLive&) = delete;
  SharedKeysLive& operator=(const SharedKeysLive&) = delete;

 private:
  Console& con_;
  const SharedKeyScope* previous_;
};

}  // namespace vx
