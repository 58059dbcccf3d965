#include "console/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

#include "console/key_codes.h"

namespace vx {
namespace {

// A pause in the input: nothing more came at once.
constexpr TermInput kPause{false, -1};
TermInput K(int curses_key) { return {true, curses_key}; }
TermInput C(int code_point) { return {false, code_point}; }

std::vector<int> Decode(const std::vector<TermInput>& inputs) {
  KeyDecoder decoder;
  std::vector<int> keys;
  for (const TermInput& in : inputs) {
    if (!in.is_key && in.value == -1) decoder.Pause();
    else decoder.Feed(in);
  }
  decoder.Pause();
  while (!decoder.empty()) keys.push_back(decoder.Pop());
  return keys;
}

TEST(KeyDecoder, TerminalInputToKeyCodes) {
  const struct {
    const char* name;
    std::vector<TermInput> input;
    std::vector<int> keys;
  } cases[] = {
      {"F1", {K(KEY_F(1))}, {key::kF1}},
      {"F2..F9", {K(KEY_F(2)), K(KEY_F(5)), K(KEY_F(9))}, {188, 191, 195}},
      {"F10", {K(KEY_F(10))}, {key::kF10}},
      {"F11 and F12 have no KeyCode", {K(KEY_F(11)), K(KEY_F(12))}, {}},
      {"arrows", {K(KEY_UP), K(KEY_DOWN), K(KEY_LEFT), K(KEY_RIGHT)}, {200, 208, 203, 205}},
      {"pages", {K(KEY_PPAGE), K(KEY_NPAGE)}, {201, 209}},
      {"Ins Del Home End", {K(KEY_IC), K(KEY_DC), K(KEY_HOME), K(KEY_END)}, {210, 211, 199, 207}},
      {"Find and Select", {K(KEY_FIND), K(KEY_SELECT)}, {199, 207}},
      {"keypad corners", {K(KEY_A1), K(KEY_A3), K(KEY_C1), K(KEY_C3), K(KEY_B2)}, {199, 201, 207, 209, 204}},
      {"Backspace in all three forms", {K(KEY_BACKSPACE), C(127), C(8)}, {8, 8, 8}},
      {"Enter, keypad Enter, Ctrl+J", {C(13), K(KEY_ENTER), C(10)}, {13, 13, 10}},
      {"Ctrl+C and Ctrl+Z are keys", {C(3), C(26), K(KEY_SUSPEND)}, {3, 26, 26}},
      {"Tab and Shift+Tab", {C(9), K(KEY_BTAB)}, {9, 143}},
      {"printable characters", {C('A'), C('a'), C('~'), C(' ')}, {'A', 'a', '~', ' '}},
      {"unknown curses codes give nothing", {K(KEY_MOUSE), K(KEY_MAX + 7)}, {}},
      {"Esc alone", {C(27)}, {27}},
      {"Esc, pause, Esc", {C(27), kPause, C(27)}, {27, 27}},
      {"Esc Esc at once", {C(27), C(27)}, {27, 27}},
      {"Alt+letters", {C(27), C('h'), C(27), C('Q'), C(27), C('a'), C(27), C('z')}, {163, 144, 158, 172}},
      {"Alt+digits", {C(27), C('1'), C(27), C('0')}, {130, 139}},
      {"Esc then a letter after a pause is Esc and the letter", {C(27), kPause, C('h')}, {27, 'h'}},
      {"Esc before a non-letter stays Esc", {C(27), C('['), C(27), K(KEY_UP)}, {27, '[', 27, 200}},
      {"Ctrl+Space gives nothing", {C(0)}, {}},
      {"UTF-8 characters with a code page 437 byte", {C(0xE9), C(0x2500), C(0xB0), C(0x263A)}, {130, 196, 248, 1}},
      {"characters without one are ignored", {C(0x20AC), C(0x4E2D), C('x')}, {'x'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.input), c.keys) << c.name;
}

TEST(KeyDecoder, ExtraSequencesAreWellFormedAndKnownKeys) {
  for (int i = 0; i < kExtraKeySequenceCount; ++i) {
    const ExtraKeySequence& s = kExtraKeySequences[i];
    SCOPED_TRACE(i);
    ASSERT_GE(s.sequence.size(), 3u);
    EXPECT_EQ(s.sequence[0], '\033');
    EXPECT_GE(KeyCodeOfCursesKey(s.curses_key), 0) << "maps to a key the tutor knows";
    for (int j = 0; j < i; ++j) EXPECT_NE(kExtraKeySequences[j].sequence, s.sequence) << "listed twice";
  }
}

}  // namespace
}  // namespace vx
