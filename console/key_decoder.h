#pragma once
// Terminal input bytes to the PC's KeyCodes, without a terminal: escape
// sequences from a table (the terminal's terminfo keys and the common
// forms), the CSI and SS3 forms with modifiers, Esc with a letter as Alt,
// UTF-8 characters as code page 437. Pure, so every case is tested from a
// table of bytes.
//
// An Esc, or the start of a sequence or character, is held until what
// follows decides it; when nothing follows within the Esc delay the caller
// says Pause() and what is held is taken as it stands.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_sequences.h"

namespace vx {

class KeyDecoder {
 public:
  // `sequences` as KeySequencesWith gives them; `utf8`: the input is UTF-8,
  // else every byte is a character of ISO 8859-1.
  explicit KeyDecoder(std::vector<KeySequence> sequences = KeySequencesWith({}), bool utf8 = true);

  void Feed(std::string_view bytes);
  // The Esc delay passed without another byte.
  void Pause();

  bool empty() const { return keys_.empty(); }
  int Pop();
  // Bytes are held back until more come or Pause().
  bool waiting() const { return !pending_.empty(); }

 private:
  void Decode(bool timed_out);
  // Each returns the bytes it took from the front of pending_ (0: wait for more).
  size_t DecodeEscape(bool timed_out);
  size_t DecodeControlSequence();
  size_t DecodeCharacter(bool timed_out);
  int KeyOf(std::string_view bytes) const;
  void Emit(int key) {
    if (key >= 0) keys_.push_back(key);
  }

  std::vector<KeySequence> sequences_;
  bool utf8_;
  std::string pending_;
  std::deque<int> keys_;
};

// The KeyCode of a character (a Unicode code point); -1 when none.
int KeyCodeOfCharacter(int code_point);
// Alt with this character: its key's scan code + 128, or -1 when it is not
// a letter or digit.
int AltKeyCode(int code_point);

}  // namespace vx
