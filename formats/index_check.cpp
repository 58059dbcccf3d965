#include "formats/index_check.h"

namespace vx {
namespace {

constexpr int kMaxTopicPages = kPageHistorySize - 1;

// Held as 64-bit values, so a value near the 32-bit limit cannot overflow
// the sums the readers make of it (the first opening screen's offset is one
// past its start).
bool Inside(int64_t offset, int64_t lesson_size) { return offset >= 0 && offset <= lesson_size; }

}  // namespace

bool IndexFitsLesson(const TopicTables& tables, int64_t lesson_size) {
  for (int menu = 0; menu < kMenuCount; ++menu) {
    for (int item = 0; item < kMaxItems; ++item) {
      if (!Inside(tables.topic_offsets[menu][item], lesson_size)) return false;
      const int pages = tables.topic_page_counts[menu][item];
      if (pages < 0 || pages > kMaxTopicPages) return false;
    }
  }
  for (int32_t offset : tables.glossary_offsets)
    if (!Inside(offset, lesson_size)) return false;
  // The first screen's value is one past where it starts; 0 (an index cut
  // short before it) shows a blank screen, as it always has.
  const int32_t first = tables.opening_screen_offsets[0];
  if (first != 0 && !Inside(int64_t{first} - 1, lesson_size)) return false;
  return Inside(tables.opening_screen_offsets[1], lesson_size);
}

}  // namespace vx
