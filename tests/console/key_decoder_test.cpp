#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/terminal_caps.h"

namespace vx {
namespace {

// "|" in a case's input is the Esc delay passing.
std::vector<int> Decode(const std::string& input, bool utf8 = true, bool one_at_a_time = false) {
  KeyDecoder decoder(KeySequencesWith({}), utf8);
  std::vector<int> keys;
  std::string chunk;
  auto feed = [&] {
    if (one_at_a_time) {
      for (char c : chunk) decoder.Feed(std::string(1, c));
    } else {
      decoder.Feed(chunk);
    }
    chunk.clear();
  };
  for (char c : input) {
    if (c == '|') {
      feed();
      decoder.Pause();
    } else {
      chunk += c;
    }
  }
  feed();
  decoder.Pause();
  while (!decoder.empty()) keys.push_back(decoder.Pop());
  return keys;
}

TEST(KeyDecoder, BytesToKeyCodes) {
  const struct {
    const char* name;
    std::string input;
    std::vector<int> keys;
  } cases[] = {
      {"F1..F4 in SS3 form", "\033OP\033OQ\033OR\033OS", {key::kF1, 188, 189, 190}},
      {"F1..F4 in VT220 form", "\033[11~\033[12~\033[13~\033[14~", {key::kF1, 188, 189, 190}},
      {"Linux console F1..F5", "\033[[A\033[[B\033[[C\033[[D\033[[E", {key::kF1, 188, 189, 190, 191}},
      {"F5..F10", "\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~", {191, 192, 193, 194, key::kF9, key::kF10}},
      {"F11 and F12 have no KeyCode", "\033[23~\033[24~x", {'x'}},
      {"arrows, normal and application mode", "\033[A\033[B\033[D\033[C\033OA\033OB\033OD\033OC",
       {200, 208, 203, 205, 200, 208, 203, 205}},
      {"pages", "\033[5~\033[6~", {201, 209}},
      {"Ins Del", "\033[2~\033[3~", {210, 211}},
      {"Home and End in every form", "\033[H\033[F\033OH\033OF\033[1~\033[4~\033[7~\033[8~",
       {199, 207, 199, 207, 199, 207, 199, 207}},
      {"keypad centre and Enter", "\033[E\033OE\033[G\033OM", {204, 204, 204, 13}},
      {"Shift+arrows and Shift+PgDn are the keys", "\033[1;2A\033[1;2B\033[6;2~\033O2C", {200, 208, 209, 205}},
      {"Ctrl and Alt with arrows, Shift+F1 are dropped", "\033[1;5A\033[1;3B\033[1;2P\033[15;2~x", {'x'}},
      {"unknown sequences are dropped, never typed", "\033[200~\033[?1;2c\033[99Xy", {'y'}},
      {"Backspace in both forms", "\177\010", {8, 8}},
      {"Enter, Ctrl+J, Tab, Shift+Tab", "\r\n\t\033[Z", {13, 10, 9, 143}},
      {"Ctrl+C and Ctrl+Z are keys", "\003\032", {3, 26}},
      {"printable characters", "Aa~ ", {'A', 'a', '~', ' '}},
      {"Esc alone", "\033", {27}},
      {"Esc, pause, Esc", "\033|\033", {27, 27}},
      {"Esc Esc at once", "\033\033", {27, 27}},
      {"Esc Esc and a sequence", "\033\033[A", {27, 200}},
      {"Alt+letters", "\033h\033Q\033a\033z", {163, 144, 158, 172}},
      {"Alt+digits", "\0331\0330", {130, 139}},
      {"Alt+O after a pause is not SS3", "\033O|", {152}},
      {"Esc then a letter after a pause is Esc and the letter", "\033|h", {27, 'h'}},
      {"Esc before a non-letter stays Esc", "\033[\033\033[A", {27, '[', 27, 200}},
      {"an unfinished sequence after a pause is Esc and the bytes", "\033[1|", {27, '[', '1'}},
      {"Ctrl+Space gives nothing", std::string(1, '\0'), {}},
      {"UTF-8 with a code page 437 byte", "\xC3\xA9\xE2\x94\x80\xC2\xB0\xE2\x98\xBA", {130, 196, 248, 1}},
      {"characters without one are ignored", "\xE2\x82\xAC\xE4\xB8\xADx", {'x'}},
      {"broken UTF-8 is dropped", "\xC3(\xFF\x80\xE2\x94|x", {'(', 'x'}},
      {"overlong and surrogate forms are dropped", "\xE0\x80\xAF\xED\xA0\x80z", {'z'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.input), c.keys) << c.name;
    EXPECT_EQ(Decode(c.input, true, true), c.keys) << c.name << ", one byte at a time";
  }
}

TEST(KeyDecoder, WithoutUtf8EachByteIsALatin1Character) {
  EXPECT_EQ(Decode("\xE9\xB0q", false), (std::vector<int>{130, 248, 'q'}));
}

TEST(KeyDecoder, HoldsBytesUntilTheyAreDecidedAndOnlyThen) {
  KeyDecoder decoder;
  decoder.Feed("\033");
  EXPECT_TRUE(decoder.waiting());
  EXPECT_TRUE(decoder.empty());
  decoder.Feed("[");
  decoder.Feed("6");
  EXPECT_TRUE(decoder.empty());
  decoder.Feed("~");
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(decoder.Pop(), key::kPgDn);
  decoder.Feed("\xE2\x94");
  EXPECT_TRUE(decoder.waiting());
  decoder.Feed("\x80");
  EXPECT_EQ(decoder.Pop(), 196);
  EXPECT_FALSE(decoder.waiting());
}

// A terminal's own key strings come first: where they differ from the
// common forms (VT220's Find and Select, rxvt's keypad) they still decode.
TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  KeyDecoder decoder(KeySequencesWith({{"\033[1~", key::kHome}, {"\033[4~", key::kEnd}, {"\033[3~", 190}}));
  decoder.Feed("\033[3~\033[4~");
  EXPECT_EQ(decoder.Pop(), 190);
  EXPECT_EQ(decoder.Pop(), key::kEnd);
}

// Every key the tutor uses, as each tested terminal's terminfo entry names
// it, byte for byte.
TEST(KeyDecoder, EveryTestedTerminalsKeysDecode) {
  const char* const terminals[] = {"vt100", "vt220", "linux", "ansi", "screen", "xterm", "xterm-16color",
                                   "xterm-256color", "tmux-256color", "rxvt-unicode-256color", "putty-256color"};
  for (const char* term : terminals) {
    SCOPED_TRACE(term);
    ASSERT_TRUE(SetUpNamedTerminfo(term));
    std::vector<KeySequence> own;
    for (int i = 0; i < kTerminfoKeyCount; ++i) {
      const std::string bytes = TerminfoString(kTerminfoKeys[i].capability);
      if (!bytes.empty()) own.push_back({bytes, kTerminfoKeys[i].key});
    }
    const std::string backspace = TerminfoString("kbs");
    ReleaseTerminfo();
    int named = 0;
    for (const KeySequence& k : own) {
      KeyDecoder decoder(KeySequencesWith(own));
      decoder.Feed(k.bytes);
      if (k.bytes.size() > 1) {
        EXPECT_FALSE(decoder.waiting()) << "no Esc delay for a whole key";
      }
      decoder.Pause();
      ASSERT_FALSE(decoder.empty()) << ::testing::PrintToString(k.bytes);
      EXPECT_EQ(decoder.Pop(), k.key) << ::testing::PrintToString(k.bytes);
      EXPECT_TRUE(decoder.empty());
      named += k.key == key::kUp;
    }
    EXPECT_EQ(named, 1) << "the entry names the Up key";
    KeyDecoder decoder(KeySequencesWith(own));
    decoder.Feed(backspace + "\r\t");
    EXPECT_EQ(decoder.Pop(), key::kBackspace);
    EXPECT_EQ(decoder.Pop(), key::kEnter);
    EXPECT_EQ(decoder.Pop(), key::kTab);
  }
}

TEST(KeySequences, TheCommonFormsAreWellFormedAndListedOnce) {
  for (int i = 0; i < kCommonKeySequenceCount; ++i) {
    const CommonKeySequence& s = kCommonKeySequences[i];
    SCOPED_TRACE(i);
    ASSERT_GE(s.bytes.size(), 3u);
    EXPECT_EQ(s.bytes[0], '\033');
    EXPECT_TRUE((s.key > 127 && s.key < 256) || s.key == key::kEnter) << "a key without a character";
    for (int j = 0; j < i; ++j) EXPECT_NE(kCommonKeySequences[j].bytes, s.bytes) << "listed twice";
  }
}

}  // namespace
}  // namespace vx
