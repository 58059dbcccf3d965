// The definition decoder on any bytes in memory, from the start and one byte
// in: lines of at most 80 characters, never more than asked for, the read
// inside the bytes.
#include "formats/definition.h"
#include "files/memory_source.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const std::string bytes = fuzz::Bytes(data, size);
  for (const int32_t offset : {0, 1}) {
    MemorySource in(bytes);
    const Definition d = DecodeDefinitionAt(in, offset, 17);
    if (d.lines.size() > 17 || in.Tell() > static_cast<int32_t>(size)) std::abort();
    for (const std::string& line : d.lines)
      if (line.size() > 80) std::abort();
  }
  return 0;
}
