// The whole tutor started on an index made of any bytes, over the sound
// fixture lesson file: an index that does not fit the lesson ends the start
// with its message; one that fits is walked through the opening screens, a
// topic, the glossary and a definition.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "shell/main_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  fuzz::InstallFixtureCourse();
  fuzz::WriteFile(fuzz::WorkDir() / "VXTUTOR.NDX", fuzz::Bytes(data, size));
  const fuzz::InWorkDir here;
  // Each run starts without a saved place or colours of an earlier input.
  std::filesystem::remove("VXTUTOR.DEF");
  std::filesystem::remove("VXTUTOR.COL");
  fuzz::FuzzTutor h;
  h.platform.PushKeys({key::kEnter, key::kEnter,               // the opening screens
                       key::kDown, key::kEnter, key::kEnter,   // a menu, its first topic
                       key::kPgDn, key::kPgDn, key::kPgUp,     // its pages
                       key::kF1, key::kDown, key::kEnter,      // the glossary, a definition
                       key::kEsc, key::kEsc, key::kEsc});
  fuzz::RunScripted([&] { RunTutor(h.tutor); });
  return 0;
}
