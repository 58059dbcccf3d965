#pragma once
// Running a screen until the headless platform's key script runs out.
#include <gtest/gtest.h>

#include <functional>

#include "console/headless_platform.h"

namespace vx::testing {

// Runs `body`; true when it was still waiting for a key after the script's
// last one, false when it returned by itself.
inline bool ScriptRanOut(const std::function<void()>& body) {
  try {
    body();
    return false;
  } catch (const ScriptEnded&) {
    return true;
  }
}

// Runs `body`, which is expected to wait for a key beyond the script.
inline void RunUntilScriptEnds(const std::function<void()>& body) {
  if (!ScriptRanOut(body)) ADD_FAILURE() << "returned before the script ended";
}

}  // namespace vx::testing
