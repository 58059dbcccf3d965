#include "console/key_decoder.h"

#include <curses.h>

#include "console/cp437.h"
#include "console/key_codes.h"

// This file uses curses only for its KEY_* numbers; it never calls curses.
namespace vx {
namespace {

struct CursesKey {
  int curses;
  int key_code;
};

// Curses key codes and the PC KeyCode of each (scan code + 128).
constexpr CursesKey kCursesKeys[] = {
    {KEY_F(1), key::kF1},   {KEY_F(2), 188},        {KEY_F(3), 189},        {KEY_F(4), 190},
    {KEY_F(5), 191},        {KEY_F(6), 192},        {KEY_F(7), 193},        {KEY_F(8), 194},
    {KEY_F(9), key::kF9},   {KEY_F(10), key::kF10},
    {KEY_HOME, key::kHome}, {KEY_UP, key::kUp},     {KEY_PPAGE, key::kPgUp},
    {KEY_LEFT, key::kLeft}, {KEY_B2, 204},          {KEY_RIGHT, key::kRight},
    {KEY_END, key::kEnd},   {KEY_DOWN, key::kDown}, {KEY_NPAGE, key::kPgDn},
    {KEY_IC, key::kIns},    {KEY_DC, key::kDel},
    // The keypad's corners as curses names them.
    {KEY_A1, key::kHome},   {KEY_A3, key::kPgUp},   {KEY_C1, key::kEnd},    {KEY_C3, key::kPgDn},
    // VT220 terminfo names the keys at Home and End Find and Select.
    {KEY_FIND, key::kHome}, {KEY_SELECT, key::kEnd},
    {KEY_BACKSPACE, key::kBackspace}, {KEY_ENTER, key::kEnter},
    {KEY_BTAB, 143},  // Shift+Tab: scan code 15
    {KEY_SUSPEND, 26},  // TERM=linux names Ctrl+Z as a key
};

// PC scan codes of the letter keys A to Z and the digit keys 0 to 9.
constexpr int kLetterScanCodes[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};
// The digit keys' own scan codes ("1" is 2 ... "9" is 10, "0" is 11): the
// BIOS's Alt+digit codes 120..129 would not fit a KeyCode once 128 is added.
constexpr int kDigitScanCodes[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

// xterm, VT220, rxvt and the Linux console, as far as they differ from
// (or are missing in) the terminfo entries of the usual TERM values.
const ExtraKeySequence kExtraKeySequences[] = {
    {"\033OP", KEY_F(1)},     {"\033OQ", KEY_F(2)},     {"\033OR", KEY_F(3)},     {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},   {"\033[12~", KEY_F(2)},   {"\033[13~", KEY_F(3)},   {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},    {"\033[[B", KEY_F(2)},    {"\033[[C", KEY_F(3)},    {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},    {"\033[15~", KEY_F(5)},   {"\033[17~", KEY_F(6)},   {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},   {"\033[20~", KEY_F(9)},   {"\033[21~", KEY_F(10)},
    {"\033[A", KEY_UP},       {"\033[B", KEY_DOWN},     {"\033[C", KEY_RIGHT},    {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},       {"\033OB", KEY_DOWN},     {"\033OC", KEY_RIGHT},    {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},     {"\033[F", KEY_END},      {"\033OH", KEY_HOME},     {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},    {"\033[4~", KEY_END},     {"\033[7~", KEY_HOME},    {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},      {"\033[3~", KEY_DC},      {"\033[5~", KEY_PPAGE},   {"\033[6~", KEY_NPAGE},
    {"\033[E", KEY_B2},       {"\033[G", KEY_B2},       {"\033OE", KEY_B2},       {"\033OM", KEY_ENTER},
};
const int kExtraKeySequenceCount = sizeof kExtraKeySequences / sizeof kExtraKeySequences[0];

int KeyCodeOfCursesKey(int code) {
  for (const CursesKey& k : kCursesKeys)
    if (k.curses == code) return k.key_code;
  return -1;
}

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

void KeyDecoder::Feed(TermInput input) {
  if (holding_esc_) {
    holding_esc_ = false;
    if (!input.is_key) {
      const int alt = AltKeyCode(input.value);
      if (alt >= 0) {
        Emit(alt);
        return;
      }
    }
    Emit(key::kEsc);
  }
  if (input.is_key) {
    Emit(KeyCodeOfCursesKey(input.value));
  } else if (input.value == key::kEsc) {
    holding_esc_ = true;
  } else {
    Emit(KeyCodeOfCharacter(input.value));
  }
}

void KeyDecoder::Pause() {
  if (holding_esc_) Emit(key::kEsc);
  holding_esc_ = false;
}

int KeyDecoder::Pop() {
  if (keys_.empty()) return -1;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace vx
