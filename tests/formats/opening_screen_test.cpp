#include "formats/opening_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "files/memory_source.h"

namespace vx {
namespace {

std::string Lines(int count, const std::string& line, const std::string& end) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + end;
  return out;
}

TEST(DecodeOpeningScreen, WhatEachReaderIsGiven) {
  const struct {
    const char* name;
    std::string bytes;
    size_t lines;
    bool complete;
    std::string last_text;
    bool last_ended;
  } cases[] = {
      {"21 lines with LF", Lines(21, "text", "\n"), 21, true, "text", true},
      {"CR LF: the CRs are dropped", Lines(21, "text", "\r\n"), 21, true, "text", true},
      {"bytes after the 21st line are not read", Lines(22, "more", "\n"), 21, true, "more", true},
      {"the data ends inside line 3", Lines(2, "a", "\n") + "cut", 3, false, "cut", false},
      {"the data ends after line 2", Lines(2, "a", "\n"), 2, false, "a", true},
      {"byte 26 ends the data", Lines(2, "a", "\n") + "b\x1A" + Lines(20, "c", "\n"), 3, false, "b", false},
      {"a 0 byte is kept for the reader", Lines(21, std::string("a\0b", 3), "\n"), 21, true, std::string("a\0b", 3),
       true},
      {"no data", "", 0, false, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySource in(c.bytes);
    const OpeningScreen screen = DecodeOpeningScreen(in);
    ASSERT_EQ(screen.lines.size(), c.lines);
    EXPECT_EQ(screen.complete, c.complete);
    if (c.lines == 0) continue;
    EXPECT_EQ(screen.lines.back().text, c.last_text);
    EXPECT_EQ(screen.lines.back().ended, c.last_ended);
  }
}

TEST(DecodeOpeningScreen, ALongLineKeepsItsLengthAndItsFirstBytes) {
  const std::string long_line(5000, 'x');
  const std::string bytes = long_line + "\n" + Lines(20, "", "\n");
  MemorySource in(bytes);
  const OpeningScreen screen = DecodeOpeningScreen(in);
  ASSERT_TRUE(screen.complete);
  EXPECT_EQ(screen.lines[0].length, 5000u);
  EXPECT_EQ(screen.lines[0].text, std::string(kOpeningLineKept, 'x'));
  EXPECT_EQ(screen.lines[1].length, 0u);
}

}  // namespace
}  // namespace vx
