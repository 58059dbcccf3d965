#pragma once
// What a question or keyboard step tells the page renderer when it is done.
#include <optional>

namespace vx {

struct PageStep {
  bool start_over = false;        // draw the page again and ask again
  std::optional<int> next_key;    // PendingKey: the key the page loop takes next
};

}  // namespace vx
