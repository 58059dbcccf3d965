// VX TEST's compiled banks made of any bytes: the first byte is the length
// of VXTEST.NDX, the rest after it is VXTEST.TXT. The pair is decoded,
// checked and unpacked, and VX TEST gives each of its tests from the files.
#include <map>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "vxtest/bank_files.h"
#include "vxtest/vxtest_program.h"

namespace {

using namespace vx;

void GiveTest(const char* area) {
  fuzz::FuzzTutor h;
  // A choice, an answer typed, and leaving.
  h.platform.PushText("B");
  h.platform.PushKey(key::kEnter);
  h.platform.PushText("DIR");
  h.platform.PushKeys({key::kEnter, key::kEnter, key::kEsc, key::kEsc});
  fuzz::RunScripted([&] { vxtest::RunVxTest(h.con, {"VXTEST.EXE", area}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t ndx_size = std::min<size_t>(data[0], size - 1);
  const std::string ndx = fuzz::Bytes(data + 1, ndx_size);
  const std::string txt = fuzz::Bytes(data + 1 + ndx_size, size - 1 - ndx_size);

  std::vector<std::string> problems;
  const bool sound = testbank::CheckBanks(txt, ndx, &problems);
  std::map<std::string, std::string> files;
  std::string error;
  if (testbank::UnpackBanks(txt, ndx, &files, &error) && !sound) std::abort();

  fuzz::WriteFile(fuzz::WorkDir() / "VXTEST.NDX", ndx);
  fuzz::WriteFile(fuzz::WorkDir() / "VXTEST.TXT", txt);
  const fuzz::InWorkDir here;
  for (const char* area : {"HARDWARE", "DOS", "SOFTWARE"}) GiveTest(area);
  return 0;
}
