#include "console/key_decoder.h"

#include "console/cp437.h"
#include "console/key_codes.h"

namespace vx {
namespace {

// PC scan codes of the letter keys A to Z and the digit keys 0 to 9.
constexpr int kLetterScanCodes[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};
// The digit keys' own scan codes ("1" is 2 ... "9" is 10, "0" is 11): the
// BIOS's Alt+digit codes 120..129 would not fit a KeyCode once 128 is added.
constexpr int kDigitScanCodes[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};

constexpr char kEsc = '\033';

bool IsParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// xterm's modifier parameter: 2 is Shift, more adds Alt, Ctrl or Meta.
constexpr int kShiftOnly = 2;

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte or one never used
}

}  // namespace

int KeyCodeOfCharacter(int code_point) {
  if (code_point == 127) return key::kBackspace;  // most terminals' Backspace
  if (code_point >= 1 && code_point < 127) return code_point;
  if (code_point < 128) return -1;  // 0 (Ctrl+Space) gives no character on the PC either
  return Cp437FromCodePoint(static_cast<char32_t>(code_point));
}

int AltKeyCode(int code_point) {
  if (code_point >= 'a' && code_point <= 'z') return kLetterScanCodes[code_point - 'a'] + 128;
  if (code_point >= 'A' && code_point <= 'Z') return kLetterScanCodes[code_point - 'A'] + 128;
  if (code_point >= '0' && code_point <= '9') return kDigitScanCodes[code_point - '0'] + 128;
  return -1;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences, bool utf8)
    : sequences_(std::move(sequences)), utf8_(utf8) {}

void KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  Decode(false);
}

void KeyDecoder::Pause() { Decode(true); }

int KeyDecoder::Pop() {
  if (keys_.empty()) return -1;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Decode(bool timed_out) {
  while (!pending_.empty()) {
    const size_t taken = pending_[0] == kEsc ? DecodeEscape(timed_out) : DecodeCharacter(timed_out);
    if (taken == 0) return;
    pending_.erase(0, taken);
  }
}

int KeyDecoder::KeyOf(std::string_view bytes) const {
  for (const KeySequence& s : sequences_)
    if (s.bytes == bytes) return s.key;
  return -1;
}

size_t KeyDecoder::DecodeEscape(bool timed_out) {
  const std::string_view held(pending_);
  // A sequence of the table, the longest that the bytes complete; or wait
  // while they may still become one.
  size_t matched = 0;
  bool may_grow = false;
  for (const KeySequence& s : sequences_) {
    if (s.bytes.size() <= held.size()) {
      if (s.bytes.size() > matched && held.substr(0, s.bytes.size()) == s.bytes) matched = s.bytes.size();
    } else if (std::string_view(s.bytes).substr(0, held.size()) == held) {
      may_grow = true;
    }
  }
  if (may_grow && !timed_out) return 0;
  if (matched > 0) {
    Emit(KeyOf(held.substr(0, matched)));
    return matched;
  }
  if (held.size() == 1) {
    if (!timed_out) return 0;
    Emit(key::kEsc);
    return 1;
  }
  const char next = held[1];
  if (next == '[' || next == 'O') {
    const size_t taken = DecodeControlSequence();
    if (taken > 0 || !timed_out) return taken;
    // Cut short by the delay: as typed (Esc and "O" is Alt+O).
  }
  // Esc with a letter or digit is Alt with it, as the PC's keyboard gives it.
  const int alt = AltKeyCode(static_cast<unsigned char>(next));
  if (alt >= 0) {
    Emit(alt);
    return 2;
  }
  Emit(key::kEsc);
  return 1;
}

// ESC [ parameters intermediates final, or ESC O [digits] final. Known keys
// with xterm's Shift modifier are the keys themselves; with any other
// modifier, or unknown, the whole sequence is dropped, never typed.
size_t KeyDecoder::DecodeControlSequence() {
  const std::string_view held(pending_);
  const bool csi = held[1] == '[';
  size_t at = 2;
  while (at < held.size() && IsParameterByte(static_cast<unsigned char>(held[at]))) ++at;
  const size_t parameters_end = at;
  while (csi && at < held.size() && IsIntermediateByte(static_cast<unsigned char>(held[at]))) ++at;
  if (at >= held.size()) return 0;  // not finished: wait (the caller decides on a time-out)
  const unsigned char final_byte = static_cast<unsigned char>(held[at]);
  if (!IsFinalByte(final_byte)) {
    // Not a sequence at all: an Esc and the bytes as typed.
    Emit(key::kEsc);
    return 1;
  }
  const size_t length = at + 1;
  const std::string_view parameters = held.substr(2, parameters_end - 2);
  int key = KeyOf(held.substr(0, length));
  if (key < 0) {
    // "1;2A" and "5;2~": the key's plain form with the modifier after ';'.
    const size_t semicolon = parameters.rfind(';');
    std::string_view modifier, first;
    if (semicolon != std::string_view::npos) {
      first = parameters.substr(0, semicolon);
      modifier = parameters.substr(semicolon + 1);
    } else if (!csi) {
      modifier = parameters;  // old xterm: ESC O 2 P
    }
    if (modifier == std::to_string(kShiftOnly)) {
      const std::string final_text(1, static_cast<char>(final_byte));
      if (final_byte == '~') {
        key = KeyOf("\033[" + std::string(first) + "~");
      } else if (first.empty() || first == "1") {
        key = KeyOf(std::string(csi ? "\033[" : "\033O") + final_text);
        if (key < 0) key = KeyOf("\033O" + final_text);
      }
      // Shift with a function key is a key of its own on the PC, unused here.
      if (key >= key::kF1 && key <= key::kF10) key = -1;
    }
  }
  Emit(key);
  return length;
}

size_t KeyDecoder::DecodeCharacter(bool timed_out) {
  const unsigned char lead = static_cast<unsigned char>(pending_[0]);
  if (!utf8_ || lead < 0x80) {
    Emit(KeyCodeOfCharacter(lead));
    return 1;
  }
  const int length = Utf8Length(lead);
  if (length == 0) return 1;  // not UTF-8: dropped
  int code_point = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= pending_.size()) return timed_out ? 1 : 0;
    const unsigned char c = static_cast<unsigned char>(pending_[i]);
    if ((c & 0xC0) != 0x80) return static_cast<size_t>(i);  // cut short: what came is dropped
    code_point = code_point << 6 | (c & 0x3F);
  }
  const bool overlong = (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (!overlong && !surrogate && code_point <= 0x10FFFF) Emit(KeyCodeOfCharacter(code_point));
  return static_cast<size_t>(length);
}

}  // namespace vx
