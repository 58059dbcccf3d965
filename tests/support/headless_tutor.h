#pragma once
// A tutor on the headless platform, for driving any screen in a test.
#include "console/console.h"
#include "console/headless_platform.h"
#include "shell/tutor.h"

namespace vx::testing {

struct HeadlessTutor {
  HeadlessPlatform platform;
  Console con{platform};
  Tutor tutor{con};
};

}  // namespace vx::testing
