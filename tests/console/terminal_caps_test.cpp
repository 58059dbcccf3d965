#include "console/terminal_caps.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Padding marks as terminfo writes them go; text that is no mark stays, as
// tputs sends it.
TEST(StripPadding, RemovesEveryPaddingMarkAndNothingElse) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\033[H\033[J$<50>", "\033[H\033[J"},
      {"\033[%i%p1%d;%p2%dH$<5>", "\033[%i%p1%d;%p2%dH"},
      {"\033[m\017$<2>", "\033[m\017"},
      {"$<2*>x$<1.5/>y$<3*/>", "xy"},
      {"$<.5>", ""},
      {"$<>", "$<>"},        // no delay in it
      {"$<5", "$<5"},        // not closed
      {"$<a>", "$<a>"},      // not a number
      {"$5>", "$5>"},
      {"price $<10> $", "price  $"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripPadding(c.in), c.out) << c.in;
}

TEST(StripPadding, TheVt100EntryLoadsWithoutPadding) {
  ASSERT_TRUE(SetUpNamedTerminfo("vt100"));
  const TerminalCaps caps = LoadTerminalCaps();
  const std::string cup = Param(caps.cup, 4, 9);
  ReleaseTerminfo();
  EXPECT_EQ(caps.clear, "\033[H\033[J");
  EXPECT_EQ(caps.sgr0, "\033[m\017");
  EXPECT_EQ(cup, "\033[5;10H");
}

}  // namespace
}  // namespace vx
