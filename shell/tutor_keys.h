#pragma once
// The tutor's answer to F1 and F10, which Console::ReadKey hands here on the
// screens that take them.
#include "console/shared_keys.h"
#include "shell/tutor.h"

namespace vx {

class TutorKeys : public SharedKeys {
 public:
  explicit TutorKeys(Tutor& tutor) : tutor_(tutor) {}
  // F1: the glossary over the screen. F10: the quit question; confirmed in
  // a topic it saves the session and ends the program, in the menus it ends
  // the menu loop (and with it the program).
  SharedKeyResult Handle(int key, KeyPlace place) override;

 private:
  Tutor& tutor_;
};

}  // namespace vx
