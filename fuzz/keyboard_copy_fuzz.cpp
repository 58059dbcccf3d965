// The keyboard copy driven by any index values: first 12 bytes the
// destination, the source and the count (32 bits each, low byte first), then
// the lesson file. The copy either succeeds and the file is the old one with
// the block copied in, or it fails and the file is exactly the old one.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "questions/keyboard_install.h"
#include "questions/lesson_block_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  if (size < 12) return 0;
  int32_t values[3];
  std::memcpy(values, data, sizeof values);  // the build machines are little-endian
  const auto [destination, source, count] = values;
  const std::string before = fuzz::Bytes(data + 12, size - 12);
  const auto path = fuzz::WorkDir() / "VXTUTOR.TXT";
  fuzz::WriteFile(path, before);
  const CopyResult result = CopyLessonBlock(path.string(), destination, source, count);
  std::string expected = before;
  if (result == CopyResult::kDone) {
    if (count < 0 || source < 0 || destination < 0) std::abort();
    const std::string block = before.substr(static_cast<size_t>(source), static_cast<size_t>(count));
    expected.replace(static_cast<size_t>(destination), block.size(), block);
  }
  if (fuzz::ReadFile(path) != expected) std::abort();
  return 0;
}
