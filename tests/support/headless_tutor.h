#pragma once
// A tutor on the headless platform, for driving any screen in a test.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "console/headless_platform.h"
#include "data/tutor.h"
#include "shell/tutor_keys.h"

namespace vx::testing {

// F1 and F10 answered as the running tutor answers them.
struct HeadlessTutor {
  HeadlessPlatform platform;
  Console con{platform};
  Tutor tutor{con};
  TutorKeys keys{tutor};
  HeadlessTutor() { con.SetSharedKeys(&keys); }
  HeadlessTutor(const HeadlessTutor&) = delete;
  HeadlessTutor& operator=(const HeadlessTutor&) = delete;
};

// Runs `body`, which is expected to wait for a key beyond the script.
inline void RunUntilScriptEnds(const std::function<void()>& body) {
  try {
    body();
    ADD_FAILURE() << "returned before the script ended";
  } catch (const ScriptEnded&) {
  }
}

}  // namespace vx::testing
