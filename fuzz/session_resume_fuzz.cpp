// A session file made of any bytes, loaded and resumed over the sound
// fixture course, then paged through whatever topic it reopens.
#include "fuzz/fuzz_support.h"
#include "shell/data_files.h"
#include "data/session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  fuzz::InstallFixtureCourse();
  fuzz::WriteFile(fuzz::WorkDir() / "VXTUTOR.DEF", fuzz::Bytes(data, size));
  const fuzz::InWorkDir here;
  fuzz::FuzzTutor h;
  if (!fuzz::RunScripted([&] { LoadDataFiles(h.tutor); })) std::abort();
  h.platform.PushKeys({key::kPgDn, key::kPgUp, key::kPgUp, key::kEsc});
  fuzz::RunScripted([&] { ResumeSession(h.tutor); });
  return 0;
}
