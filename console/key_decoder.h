#pragma once
// Terminal input to KeyCode, without a terminal: curses hands over key codes
// (KEY_F(1), KEY_UP ...) and characters; this turns them into the PC's
// KeyCodes. Pure, so every case can be tested from a table.
#include <deque>
#include <string_view>

namespace vx {

struct TermInput {
  bool is_key;  // true: a curses key code (KEY_*); false: a character (Unicode)
  int value;
};

class KeyDecoder {
 public:
  // One input as curses returned it.
  void Feed(TermInput input);
  // No further input came at once: an Esc held back is Esc alone.
  void Pause();

  bool empty() const { return keys_.empty(); }
  int Pop();
  bool holding_esc() const { return holding_esc_; }

 private:
  void Emit(int key) {
    if (key >= 0) keys_.push_back(key);
  }
  std::deque<int> keys_;
  bool holding_esc_ = false;
};

// The KeyCode of a curses key code or of a character; -1 when none.
int KeyCodeOfCursesKey(int code);
int KeyCodeOfCharacter(int code_point);
// Alt with this character: its key's scan code + 128, or -1 when it is not
// a letter or digit.
int AltKeyCode(int code_point);

// The escape sequences that terminals send for keys and that not every
// terminfo entry names, with the curses key code each one means.
struct ExtraKeySequence {
  std::string_view sequence;
  int curses_key;
};
extern const ExtraKeySequence kExtraKeySequences[];
extern const int kExtraKeySequenceCount;

}  // namespace vx
