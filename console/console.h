#pragma once
// The console services every screen uses: the grid's block operation in its
// named forms, keys, cursor, window clearing, border, beep and timed waits.
#include <cstdint>
#include <functional>

#include "console/platform.h"
#include "console/shared_keys.h"
#include "console/text_screen.h"

namespace vx {

// The PC clock: 1193182 / 65536 ticks a second (about 18.2).
int64_t TicksAt(int64_t ms);
int64_t MsOfTick(int64_t tick);

class Console {
 public:
  explicit Console(Platform& platform) : platform_(platform) {}

  Platform& platform() { return platform_; }
  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }

  // Block operation and its named forms (offsets are screen offsets).
  void Block(const void* source, int offset, uint16_t op, uint16_t count, int attribute) {
    screen_.Block(source, offset, op, count, attribute);
  }
  void PutChars(int offset, const char* text) { Block(text, offset, kPutChars, 0, 0); }
  void PutChars(int offset, const char* text, uint16_t count) {
    Block(text, offset, kPutCharsCount, count, 0);
  }
  void PutText(int offset, const char* text, int attr) { Block(text, offset, kPutText, 0, attr); }
  void PutText(int offset, const char* text, uint16_t count, int attr) {
    Block(text, offset, kPutTextCount, count, attr);
  }
  void PutAttr(int offset, uint16_t cells, int attr) { Block(nullptr, offset, kPutAttr, cells, attr); }
  void SaveBlock(void* buffer, int offset, uint16_t bytes) { screen_.SaveBlock(buffer, offset, bytes); }
  void RestoreBlock(const void* buffer, int offset, uint16_t bytes) {
    Block(buffer, offset, kRestoreBlock, bytes, 0);
  }
  int DetectMonochrome();

  // Services. ReadKey hands F1 and F10 to the shared handler while a scope
  // that takes them is open, and reads on; every other key is returned. A
  // quit confirmed in the menus returns its F10, so that the menu loop ends.
  int ReadKey();
  void SetCursorVisible(int show);
  void ClearWindow(int top, int left, int bottom, int right_limit, int attr);
  void SetBorder(int attribute);
  void MoveCursor(int row, int column = 0);
  int ReadAttrAtCursor();
  void Beep();
  void WaitSecondsOrKey(int seconds);
  void PauseTicks();

  // Shows the current picture now (done by every wait as well).
  void Present();

  // What a request to end from outside the screens does (a terminating
  // signal, or F10 on the size notice: signal 0), called from the wait that
  // sees it. Meant not to return; without one, or when it returns, the
  // program ends with status 0 or by the signal.
  using QuitHandler = std::function<void(int signal)>;
  void SetQuitHandler(QuitHandler handler) { quit_handler_ = std::move(handler); }

  // The F1 and F10 handler, installed by the program's top (or a test).
  void SetSharedKeys(SharedKeys* keys) { shared_keys_ = keys; }
  SharedKeys* shared_keys() const { return shared_keys_; }

  const CursorState& cursor() const { return cursor_; }
  int border() const { return border_; }

 private:
  Platform& platform_;
  TextScreen screen_;
  void HandleQuitRequest();
  int NextKey();
  bool HandleSharedKey(int key);

  friend class SharedKeysLive;
  SharedKeys* shared_keys_ = nullptr;
  const SharedKeyScope* key_scope_ = nullptr;

  CursorState cursor_;
  int border_ = 16;
  QuitHandler quit_handler_;
  bool quitting_ = false;
};

}  // namespace vx
