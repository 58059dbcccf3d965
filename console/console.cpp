#include "console/console.h"

#include "console/key_codes.h"

namespace vx {

int64_t TicksAt(int64_t ms) { return ms * 1193182 / 65536000; }

int64_t MsOfTick(int64_t tick) {
  // The first millisecond at which the counter shows `tick`.
  return (tick * 65536000 + 1193181) / 1193182;
}

int Console::DetectMonochrome() {
  screen_.set_monochrome(platform_.Monochrome());
  return screen_.DetectMonochrome();
}

void Console::Present() { platform_.Present(screen_, cursor_, border_); }

int Console::NextKey() {
  for (;;) {
    Present();
    const int key = platform_.NextKey(-1);
    if (key != Platform::kQuitRequested) return key & 0xFF;
    HandleQuitRequest();
  }
}

int Console::ReadKey() {
  for (;;) {
    const int key = NextKey();
    if (!HandleSharedKey(key)) return key;
  }
}

// True when the key was taken and the screen reads on.
bool Console::HandleSharedKey(int key) {
  const SharedKeyScope* scope = key_scope_;
  if (scope == nullptr || shared_keys_ == nullptr || !scope->Takes(key)) return false;
  // The glossary and the quit box read F1 and F10 as ordinary keys.
  key_scope_ = nullptr;
  struct Reopen {
    Console& con;
    const SharedKeyScope* scope;
    ~Reopen() { con.key_scope_ = scope; }
  } reopen{*this, scope};
  if (scope->before) scope->before();
  const SharedKeyResult result = shared_keys_->Handle(key, scope->place);
  if (result == SharedKeyResult::kQuit) return false;
  if (scope->after) scope->after(key);
  return true;
}

bool SharedKeyScope::Takes(int key) const {
  return (key == key::kF1 && glossary) || (key == key::kF10 && quit);
}

SharedKeysLive::SharedKeysLive(Console& con, const SharedKeyScope& scope)
    : con_(con), previous_(con.key_scope_) {
  con_.key_scope_ = &scope;
}

SharedKeysLive::~SharedKeysLive() { con_.key_scope_ = previous_; }

void Console::HandleQuitRequest() {
  const int signal = platform_.TakeQuitRequest();
  // A second request while the first one saves (a notice, a prompt) is the
  // same request.
  if (quitting_) return;
  quitting_ = true;
  if (quit_handler_) quit_handler_(signal);
  if (signal == 0) platform_.Exit(0);
  platform_.EndBySignal(signal);
}

void Console::SetCursorVisible(int show) {
  const bool mono = platform_.Monochrome();
  if ((show & 0xFF) == 0) {
    cursor_.visible = false;
    cursor_.start_line = 32;
    cursor_.end_line = 0;
  } else {
    cursor_.visible = true;
    cursor_.start_line = mono ? 12 : 6;
    cursor_.end_line = mono ? 13 : 7;
  }
}

void Console::ClearWindow(int top, int left, int bottom, int right_limit, int attr) {
  top &= 0xFF; left &= 0xFF; bottom &= 0xFF; right_limit &= 0xFF;
  if (bottom > kRows - 1) bottom = kRows - 1;
  if (right_limit > kColumns) right_limit = kColumns;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column < right_limit; ++column) {
      uint8_t* cell = screen_.mutable_bytes() + Offset(row, column);
      cell[0] = ' ';
      cell[1] = static_cast<uint8_t>(attr);
    }
}

void Console::SetBorder(int attribute) {
  const int16_t value = static_cast<int16_t>(attribute);
  border_ = value / 16 + 16;
}

void Console::MoveCursor(int row, int column) {
  cursor_.row = row;
  cursor_.column = column;
}

int Console::ReadAttrAtCursor() {
  if (cursor_.row < 0 || cursor_.row >= kRows || cursor_.column < 0 || cursor_.column >= kColumns)
    return 7;
  return screen_.Attr(cursor_.row, cursor_.column);
}

void Console::Beep() { platform_.Bell(); }

void Console::WaitSecondsOrKey(int seconds) {
  Present();
  const int target = static_cast<int>((platform_.TimeOfDayMs() / 1000 % 60 + seconds) % 60);
  for (;;) {
    const int64_t now = platform_.TimeOfDayMs();
    if (now / 1000 % 60 == target) return;
    // Sleep until the next whole second unless a key comes first.
    const int until_next_second = static_cast<int>(1000 - now % 1000);
    const int key = platform_.NextKey(until_next_second);
    if (key == Platform::kQuitRequested) HandleQuitRequest();
    else if (key >= 0) return;
  }
}

void Console::PauseTicks() {
  Present();
  const int64_t start = TicksAt(platform_.MonotonicMs());
  for (;;) {
    const int64_t now = platform_.MonotonicMs();
    if (TicksAt(now) - start >= 25) return;
    const int64_t wait = MsOfTick(start + 25) - now;
    platform_.Sleep(static_cast<int>(wait > 0 ? wait : 1));
    if (platform_.QuitPending()) HandleQuitRequest();
  }
}

}  // namespace vx
