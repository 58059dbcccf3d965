// `vxlesson check` and `vxlesson unpack` on a compiled pair made of any
// bytes: the first two bytes (low byte first) are the length of VXTUTOR.NDX,
// the rest after it is VXTUTOR.TXT.
#include <algorithm>
#include <map>

#include "fuzz/fuzz_support.h"
#include "tools/vxlesson/check_command.h"
#include "tools/vxlesson/unpack_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  if (size < 2) return 0;
  const size_t ndx_size = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  const std::string ndx = fuzz::Bytes(data + 2, ndx_size);
  const std::string txt = fuzz::Bytes(data + 2 + ndx_size, size - 2 - ndx_size);
  (void)vxlesson::CheckLessonFiles(txt, ndx);
  std::map<std::string, std::string> files;
  std::string error;
  (void)vxlesson::UnpackLessonFiles(txt, ndx, &files, &error);
  return 0;
}
