#include "console/terminal_style.h"

#include <curses.h>
#include <gtest/gtest.h>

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
