#pragma once
// The shape of the course (menus, items, glossary terms, pages) and what the
// index file holds. Shared by the tutor and the authoring tool.
#include <cstdint>

namespace vx {

constexpr int kMenuCount = 18;
constexpr int kMaxItems = 18;
constexpr int kGlossaryTermCount = 266;
constexpr int kPageHistorySize = 275;  // entry 0 unused: at most 274 pages

// What the index file holds.
struct TopicTables {
  int32_t topic_offsets[kMenuCount][kMaxItems] = {};
  int16_t topic_page_counts[kMenuCount][kMaxItems] = {};
  int32_t glossary_offsets[kGlossaryTermCount] = {};
  int32_t opening_screen_offsets[2] = {};
};

}  // namespace vx
