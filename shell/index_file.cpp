#include "shell/index_file.h"

namespace vx {
namespace {

constexpr int kTopicEntries = kMenuCount * kMaxItems;  // 324

// Entry i of the index, in file order.
void Store(TopicTables& tables, int i, long value) {
  if (i < kTopicEntries) {
    tables.topic_offsets[i / kMaxItems][i % kMaxItems] = static_cast<int32_t>(value);
  } else if (i < 2 * kTopicEntries) {
    const int j = i - kTopicEntries;
    tables.topic_page_counts[j / kMaxItems][j % kMaxItems] = static_cast<int16_t>(value);
  } else if (i < 2 * kTopicEntries + kGlossaryTermCount) {
    tables.glossary_offsets[i - 2 * kTopicEntries] = static_cast<int32_t>(value);
  } else {
    tables.opening_screen_offsets[i - 2 * kTopicEntries - kGlossaryTermCount] =
        static_cast<int32_t>(value);
  }
}

}  // namespace

void ReadIndex(DataFile& file, TopicTables& tables) {
  for (int i = 0; i < kIndexValueCount; ++i) {
    long value = 0;
    if (!file.ReadInt(&value)) return;
    Store(tables, i, value);
    // The byte after each value is its separator, whatever it is; before the
    // last value ReadInt skips the white space itself.
    if (i < kIndexValueCount - 2) file.GetChar();
  }
}

}  // namespace vx
