// The opening-screen reader on any lesson bytes and any two stored offsets:
// first 8 bytes the two offsets (low byte first), then the lesson file. The
// screens stay inside rows 2 to 22 and nothing reads or counts past a limit.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "shell/opening_screens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  if (size < 8) return 0;
  int32_t offsets[2];
  std::memcpy(offsets, data, sizeof offsets);  // the build machines are little-endian
  const auto path = fuzz::WorkDir() / "VXTUTOR.TXT";
  fuzz::WriteFile(path, fuzz::Bytes(data + 8, size - 8));
  fuzz::FuzzTutor h;
  if (!h.tutor.files.lesson.Open(path.string())) std::abort();
  h.tutor.files.tables.opening_screen_offsets[0] = offsets[0];
  h.tutor.files.tables.opening_screen_offsets[1] = offsets[1];
  h.platform.PushKeys({key::kEnter, key::kEnter});
  if (!fuzz::RunScripted([&] { ShowOpeningScreens(h.tutor); })) std::abort();
  return 0;
}
