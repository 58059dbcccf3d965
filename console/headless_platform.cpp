#include "console/headless_platform.h"

namespace vx {

void HeadlessPlatform::PushKeyAt(int64_t at_ms, int key) {
  // Keys stay in arrival order.
  auto it = keys_.end();
  while (it != keys_.begin() && (it - 1)->at_ms > at_ms) --it;
  keys_.insert(it, TimedKey{at_ms, key & 0xFF});
}

void HeadlessPlatform::Present(const TextScreen& screen, const CursorState& cursor, int border) {
  ++presents_;
  last_cursor_ = cursor;
  last_border_ = border;
  if (present_hook_) present_hook_(screen);
}

int HeadlessPlatform::NextKey(int timeout_ms) {
  if (quit_request_ >= 0) return kQuitRequested;
  if (keys_.empty()) {
    if (timeout_ms < 0) throw ScriptEnded{};
    now_ms_ += timeout_ms;
    return -1;
  }
  const TimedKey next = keys_.front();
  if (next.at_ms > now_ms_) {
    if (timeout_ms >= 0 && next.at_ms > now_ms_ + timeout_ms) {
      now_ms_ += timeout_ms;
      return -1;
    }
    now_ms_ = next.at_ms;
  }
  keys_.pop_front();
  return next.key;
}

int HeadlessPlatform::RunChild(const std::string& program, const std::vector<std::string>& args) {
  child_calls_.push_back(ChildCall{program, args});
  return child_runner_ ? child_runner_(child_calls_.back()) : -1;
}

}  // namespace vx
