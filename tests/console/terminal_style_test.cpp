#include "console/terminal_style.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vx {
namespace {

TEST(TerminalStyle, PcColoursInTheTerminalsOrder) {
  const int expected[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(TerminalColorOfPc(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalStyle, AttributesOnColourTerminals) {
  const struct {
    int attribute;
    TerminalColors colors;
    int fg, bg;
    bool bold, blink;
  } cases[] = {
      {0x07, TerminalColors::kSixteen, COLOR_WHITE, COLOR_BLACK, false, false},
      {0x1F, TerminalColors::kSixteen, COLOR_WHITE + 8, COLOR_BLUE, false, false},
      {0x1F, TerminalColors::kEight, COLOR_WHITE, COLOR_BLUE, true, false},
      {0x78, TerminalColors::kSixteen, COLOR_BLACK + 8, COLOR_WHITE, false, false},
      {0x4E, TerminalColors::kEight, COLOR_YELLOW, COLOR_RED, true, false},
      {0x9C, TerminalColors::kSixteen, COLOR_RED + 8, COLOR_BLUE, false, true},
      {0xF0, TerminalColors::kEight, COLOR_BLACK, COLOR_WHITE, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    const CellStyle s = StyleOfAttribute(static_cast<uint8_t>(c.attribute), c.colors);
    EXPECT_EQ(s.foreground, c.fg);
    EXPECT_EQ(s.background, c.bg);
    EXPECT_EQ(s.bold, c.bold);
    EXPECT_EQ(s.blink, c.blink);
    EXPECT_FALSE(s.reverse || s.underline || s.invisible);
  }
}

TEST(TerminalStyle, MonochromeAdapterRenderings) {
  const struct {
    int attribute;
    bool bold, blink, underline, reverse, invisible;
  } cases[] = {
      {0x07, false, false, false, false, false},  // normal
      {0x0F, true, false, false, false, false},   // bright
      {0x70, false, false, false, true, false},   // reverse
      {0x78, true, false, false, true, false},
      {0x01, false, false, true, false, false},   // underline
      {0x09, true, false, true, false, false},
      {0x87, false, true, false, false, false},   // blink
      {0x00, false, false, false, false, true},   // nothing shows
      {0x08, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    const CellStyle s = StyleOfAttribute(static_cast<uint8_t>(c.attribute), TerminalColors::kMonochrome);
    EXPECT_EQ(s.foreground, -1);
    EXPECT_EQ(s.bold, c.bold);
    EXPECT_EQ(s.blink, c.blink);
    EXPECT_EQ(s.underline, c.underline);
    EXPECT_EQ(s.reverse, c.reverse);
    EXPECT_EQ(s.invisible, c.invisible);
  }
}

TEST(TerminalStyle, BorderColourIsTheBackgroundOfTheValue) {
  EXPECT_EQ(TerminalColorOfBorder(16, TerminalColors::kSixteen), COLOR_BLACK);
  EXPECT_EQ(TerminalColorOfBorder(17, TerminalColors::kEight), COLOR_BLUE);
  EXPECT_EQ(TerminalColorOfBorder(23, TerminalColors::kSixteen), COLOR_WHITE);
  EXPECT_EQ(TerminalColorOfBorder(23, TerminalColors::kMonochrome), -1);
}

TEST(TerminalStyle, GlyphsInUtf8AndAsciiStandIns) {
  const struct {
    int character;
    const char* utf8;
    const char* ascii;
  } cases[] = {
      {0, " ", " "},    {1, "☺", "@"},     {24, "↑", "^"},   {25, "↓", "v"},  {65, "A", "A"},
      {127, "⌂", "^"},  {179, "│", "|"},   {196, "─", "-"},  {218, "┌", "+"}, {217, "┘", "+"},
      {205, "═", "-"},  {186, "║", "|"},   {219, "█", "#"},  {176, "░", "#"}, {130, "é", "e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.character);
    EXPECT_STREQ(GlyphOf(static_cast<uint8_t>(c.character), true), c.utf8);
    EXPECT_STREQ(GlyphOf(static_cast<uint8_t>(c.character), false), c.ascii);
  }
  for (int c = 0; c < 256; ++c) {
    const std::string ascii = GlyphOf(static_cast<uint8_t>(c), false);
    ASSERT_EQ(ascii.size(), 1u) << c;
    EXPECT_TRUE(ascii[0] >= 32 && ascii[0] < 127) << c;
  }
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(TerminalStyle, ColourModeFromWhatTheTerminalSays) {
  const struct {
    int colors;
    bool direct, no_color, terminal_palette;
    TerminalColors expected;
  } cases[] = {
      {256, true, false, false, TerminalColors::kDirect},
      {8, true, false, false, TerminalColors::kDirect},  // TERM=xterm with COLORTERM=truecolor
      {256, false, false, false, TerminalColors::kPalette256},
      {16, false, false, false, TerminalColors::kSixteen},
      {8, false, false, false, TerminalColors::kEight},
      {0, false, false, false, TerminalColors::kMonochrome},
      {-1, true, false, false, TerminalColors::kMonochrome},
      {256, true, true, false, TerminalColors::kMonochrome},  // NO_COLOR
      {256, true, false, true, TerminalColors::kSixteen},    // the terminal's own palette
      {8, false, false, true, TerminalColors::kEight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colors);
    ColorFacts facts;
    facts.colors = c.colors;
    facts.direct = c.direct;
    facts.no_color = c.no_color;
    facts.terminal_palette = c.terminal_palette;
    EXPECT_EQ(ChooseColors(facts), c.expected);
  }
}

// The 256-colour palette's cube (16..231, levels 0 95 135 175 215 255) and
// grey ramp (232..255, 8 + 10 n), searched for the nearest to each PC colour.
TEST(TerminalStyle, Palette256IsTheNearestToEachPcColour) {
  auto rgb_of = [](int n) -> std::array<int, 3> {
    if (n >= 232) return {8 + 10 * (n - 232), 8 + 10 * (n - 232), 8 + 10 * (n - 232)};
    const int levels[6] = {0, 95, 135, 175, 215, 255};
    n -= 16;
    return {levels[n / 36], levels[n / 6 % 6], levels[n % 6]};
  };
  for (int pc = 0; pc < 16; ++pc) {
    const uint32_t rgb = RgbOfPc(pc);
    const int want[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 255), static_cast<int>(rgb & 255)};
    int best = 16, best_distance = 1 << 30;
    for (int n = 16; n < 256; ++n) {
      const auto c = rgb_of(n);
      const int d = (c[0] - want[0]) * (c[0] - want[0]) + (c[1] - want[1]) * (c[1] - want[1]) +
                    (c[2] - want[2]) * (c[2] - want[2]);
      if (d < best_distance) best = n, best_distance = d;
    }
    EXPECT_EQ(Palette256OfPc(pc), best) << "PC colour " << pc;
  }
  EXPECT_EQ(RgbOfPc(6), 0xAA5500u) << "brown, not dark yellow";
  EXPECT_EQ(RgbOfPc(7), 0xAAAAAAu);
  EXPECT_EQ(RgbOfPc(15), 0xFFFFFFu);
}

TEST(TerminalStyle, AttributesInThe256PaletteAndIn24BitColour) {
  const CellStyle bar = StyleOfAttribute(120, TerminalColors::kPalette256);  // dark grey on grey
  EXPECT_EQ(bar.foreground, 240);
  EXPECT_EQ(bar.background, 248);
  EXPECT_FALSE(bar.bold);
  const CellStyle hot = StyleOfAttribute(0x0F, TerminalColors::kDirect);
  EXPECT_EQ(hot.foreground, 0xFFFFFF);
  EXPECT_EQ(hot.background, 0x000000);
  const CellStyle blinking = StyleOfAttribute(0x9E, TerminalColors::kDirect);  // yellow on blue, blinking
  EXPECT_EQ(blinking.foreground, 0xFFFF55);
  EXPECT_EQ(blinking.background, 0x0000AA);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(TerminalColorOfBorder(17, TerminalColors::kPalette256), 19);
}

}  // namespace
}  // namespace vx
