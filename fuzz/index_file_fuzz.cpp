// The index decoder on any bytes in memory: the tables are filled or left
// alone, never read or written past, and `vxlesson check` reads the same
// tables from them whenever it accepts them.
#include <algorithm>

#include "formats/index_file.h"
#include "fuzz/fuzz_support.h"
#include "tools/vxlesson/index_parse.h"

namespace {

bool Same(const vx::TopicTables& a, const vx::TopicTables& b) {
  return std::equal(&a.topic_offsets[0][0], &a.topic_offsets[0][0] + vx::kMenuCount * vx::kMaxItems,
                    &b.topic_offsets[0][0]) &&
         std::equal(&a.topic_page_counts[0][0], &a.topic_page_counts[0][0] + vx::kMenuCount * vx::kMaxItems,
                    &b.topic_page_counts[0][0]) &&
         std::equal(std::begin(a.glossary_offsets), std::end(a.glossary_offsets), std::begin(b.glossary_offsets)) &&
         std::equal(std::begin(a.opening_screen_offsets), std::end(a.opening_screen_offsets),
                    std::begin(b.opening_screen_offsets));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const std::string bytes = fuzz::Bytes(data, size);
  TopicTables tutor;
  const IndexRead read = DecodeIndex(bytes, tutor);
  if (read.values < 0 || read.values > kIndexValueCount) std::abort();
  TopicTables checked;
  std::string problem;
  const bool accepted = vxlesson::ParseIndex(bytes, &checked, &problem);
  if (accepted != (read.values == kIndexValueCount)) std::abort();
  if (accepted && !Same(tutor, checked)) std::abort();
  return 0;
}
