#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::RowAttrs;
using testing::RowText;

// Row 24 starts as 80 dots in attribute 1 ('a'); the cases write attribute 2 ('b').
const std::map<int, char> kLegend = {{1, 'a'}, {2, 'b'}, {7, '7'}};

struct BlockCase {
  const char* name;
  std::function<void(TextScreen&)> act;
  const char* text;   // row 24 afterwards
  const char* attrs;
};

std::string Dots(int n) { return std::string(static_cast<size_t>(n), '.'); }

const BlockCase kBlockCases[] = {
    {"PutText count 80 of a 79-character string writes its terminating zero",
     [](TextScreen& s) { s.Block(std::string(79, 'x').c_str(), 3840, kPutTextCount, 80, 2); },
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx ",
     "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
    {"PutText string form writes up to the zero",
     [](TextScreen& s) { s.Block("Hello", 3840 + 4, kPutText, 999, 2); },
     "..Hello.........................................................................",
     "aabbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"PutChars keeps the attributes already there",
     [](TextScreen& s) {
       s.Block(nullptr, 3840, kPutAttr, 3, 2);
       s.Block("abcde", 3840, kPutChars, 0, 7);
     },
     "abcde...........................................................................",
     "bbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"PutChars count form writes count characters, a zero among them",
     [](TextScreen& s) { s.Block("ab\0cd", 3840, kPutCharsCount, 5, 2); },
     "ab cd...........................................................................",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"PutAttr keeps the text",
     [](TextScreen& s) { s.Block(nullptr, 3840 + 2 * 78, kPutAttr, 2, 2); },
     "................................................................................",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabb"},
    {"PutChars with an empty string changes nothing",
     [](TextScreen& s) { s.Block("", 3840, kPutChars, 0, 2); },
     "................................................................................",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"a count of zero changes nothing",
     [](TextScreen& s) { s.Block("abc", 3840, kPutTextCount, 0, 2); },
     "................................................................................",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"codes outside the table do nothing",
     [](TextScreen& s) {
       for (uint16_t op : {7, 8, 9, 12, 13, 256, 0xFFFF}) s.Block("zzzz", 3840, op, 4, 2);
     },
     "................................................................................",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"a write running past the last cell stops there",
     [](TextScreen& s) { s.Block(std::string(200, 'y').c_str(), Offset(24, 76), kPutTextCount, 200, 2); },
     "............................................................................yyyy",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbb"},
    {"offsets at or past 4000 write nothing",
     [](TextScreen& s) {
       s.Block("zz", 4000, kPutText, 0, 2);
       s.Block(nullptr, 4094, kPutAttr, 10, 2);
     },
     "................................................................................",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"RestoreBlock of an odd byte count drops the last byte",
     [](TextScreen& s) {
       const uint8_t cells[] = {'P', 2, 'Q', 2, 'R', 2};
       s.Block(cells, 3840, kRestoreBlock, 5, 0);
     },
     "PQ..............................................................................",
     "bbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"RestoreBlock running past the last cell stops there",
     [](TextScreen& s) {
       std::array<uint8_t, 400> cells;
       for (size_t i = 0; i < cells.size(); i += 2) { cells[i] = 'r'; cells[i + 1] = 2; }
       s.Block(cells.data(), Offset(24, 77), kRestoreBlock, 400, 0);
     },
     ".............................................................................rrr",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbb"},
};

TEST(TextScreenBlock, EachOperationWritesExactlyItsCells) {
  for (const BlockCase& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    screen.Block(Dots(80).c_str(), 3840, kPutTextCount, 80, 1);
    c.act(screen);
    EXPECT_EQ(RowText(screen, 24), c.text);
    EXPECT_EQ(RowAttrs(screen, 24, kLegend), c.attrs);
    EXPECT_EQ(RowAttrs(screen, 23, kLegend), std::string(80, '7')) << "row 23 untouched";
  }
}

TEST(TextScreenBlock, SaveThenRestoreBringsBackCharactersAndAttributes) {
  TextScreen screen;
  for (int column = 0; column < 80; ++column) {
    const char c[2] = {static_cast<char>('A' + column % 26), 0};
    screen.Block(c, Offset(24, column), kPutText, 0, column);
  }
  uint8_t saved[160];
  screen.SaveBlock(saved, 3840, 160);
  for (int column = 0; column < 80; ++column) {
    EXPECT_EQ(saved[2 * column], 'A' + column % 26);
    EXPECT_EQ(saved[2 * column + 1], column);
  }
  const std::string before = RowText(screen, 24);
  screen.Block(Dots(80).c_str(), 3840, kPutTextCount, 80, 1);
  screen.Block(saved, 3840, kRestoreBlock, 160, 0);
  EXPECT_EQ(RowText(screen, 24), before);
  for (int column = 0; column < 80; ++column) EXPECT_EQ(screen.Attr(24, column), column);
}

TEST(TextScreenBlock, SaveBlockNeverWritesPastTheGridsBytesOrTheOddByte) {
  TextScreen screen;
  uint8_t buffer[300];
  std::memset(buffer, 0xEE, sizeof buffer);
  screen.SaveBlock(buffer, Offset(24, 70), 201);  // 20 cells of grid remain
  for (int i = 0; i < 20; i += 2) EXPECT_EQ(buffer[i], ' ');
  for (size_t i = 20; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;

  std::memset(buffer, 0xEE, sizeof buffer);
  screen.SaveBlock(buffer, 0, 5);
  EXPECT_EQ(buffer[3], 7);
  EXPECT_EQ(buffer[4], 0xEE) << "the odd byte is dropped";
}

TEST(TextScreenRetrace, OnOnlyOnColourOffAlways) {
  TextScreen colour;
  EXPECT_FALSE(colour.retrace_wait());
  EXPECT_EQ(colour.DetectMonochrome(), 0);
  EXPECT_TRUE(colour.retrace_wait());
  colour.Block(nullptr, 0, kRetraceWaitOff, 0, 0);
  EXPECT_FALSE(colour.retrace_wait());

  TextScreen mono;
  mono.set_monochrome(true);
  EXPECT_EQ(mono.DetectMonochrome(), 1);
  mono.Block(nullptr, 0, kRetraceWaitOn, 0, 0);
  EXPECT_FALSE(mono.retrace_wait());
}

}  // namespace
}  // namespace vx
