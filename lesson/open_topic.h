#pragma once
// The topic being read (owned by lesson/, saved in the session record): the
// page on screen (current_page), the topic's page count (topic_pages) and the
// offset of every page viewed so far (page_history).
#include <cstdint>

#include "formats/topic_tables.h"

namespace vx {

struct OpenTopic {
  int16_t current_page = 0;
  int16_t topic_pages = 0;
  int32_t page_history[kPageHistorySize] = {};
  // Non-zero while its pages are on screen (answer fields and the glossary
  // included): a request to end from outside then saves the place.
  int on_screen = 0;
};

}  // namespace vx
