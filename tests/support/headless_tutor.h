#pragma once
// A tutor on the headless platform, for driving any screen in a test.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "console/headless_platform.h"
#include "shell/tutor.h"

namespace vx::testing {

struct HeadlessTutor {
  HeadlessPlatform platform;
  Console con{platform};
  Tutor tutor{con};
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
