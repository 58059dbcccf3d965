#pragma once
// A tutor on the headless platform, for driving any screen in a test.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "console/headless_platform.h"
#include "shell/tutor.h"
#include "shell/tutor_keys.h"
#include "tests/support/script_end.h"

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

}  // namespace vx::testing
