#include "console/screen_frame.h"

#include <gtest/gtest.h>

#include "console/headless_platform.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::RowAttrs;
using testing::RowText;
using testing::SchemeLegend;

// Colours apart from the defaults, so a line drawn in a fixed colour shows.
constexpr ColorScheme kColors{0x17, 0x1F, 0x4E, 0x02};

const std::string kRule = [] {
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  return rule;
}();

struct Frame : ::testing::Test {
  HeadlessPlatform platform;
  Console con{platform};
  void SetUp() override {
    // Leftovers of an earlier screen must all be written over.
    for (int row = 0; row < kRows; ++row) con.PutText(Offset(row, 0), std::string(80, 'x').c_str(), 0x70);
  }
};

struct HelpCase {
  const char* name;
  void (*draw)(Console&, const ColorScheme&);
  const char* text;
  const char* attrs;
  int zero_from;  // first column holding character 0
};

const HelpCase kHelpCases[] = {
    {"menu", DrawMenuHelp,
     " ◄─┘ - Select  Esc - Prior Menu  ↑↓ - Move Selection  F1 - Glossary  F10 - Quit ",
     "scccssssssssssscccsssssssssssssssccsssssssssssssssssssccssssssssssssscccssssssss", 79},
    {"page", DrawPageHelp,
     " ◄─┘ - Continue  Esc - Menu  PgDn PgUp - Page Select  F1 - Glossary  F10 - Quit ",
     "scccssssssssssssscccssssssssscccccccccssssssssssssssssccssssssssssssscccssssssss", 79},
    {"opening 1", DrawOpeningHelp1,
     "    ◄─┘ - Continue   Esc - Main Menu                                            ",
     "sssscccsssssssssssssscccssssssssssssssssssssssssssssssssssssssssssssssssssssssss", 78},
    {"opening 2", DrawOpeningHelp2,
     "    ◄─┘ - Continue                                                              ",
     "sssscccsssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss", 78},
    {"glossary", DrawGlossaryHelp,
     " ◄─┘ - Select Item Esc - Return  ↑↓ - Move Selection PgDn PgUp - Page Selection ",
     "scccssssssssssssssscccsssssssssssccsssssssssssssssssscccccccccssssssssssssssssss", 79},
};

TEST_F(Frame, HelpLinesFillRows23And24WithKeyNamesInTheCursorColour) {
  const auto legend = SchemeLegend(kColors);
  for (const HelpCase& c : kHelpCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.draw(con, kColors);
    EXPECT_EQ(RowText(con.screen(), 24), c.text);
    EXPECT_EQ(RowAttrs(con.screen(), 24, legend), c.attrs);
    for (int column = 0; column < 80; ++column)
      EXPECT_EQ(con.screen().Char(24, column) == 0, column >= c.zero_from) << "column " << column;
    EXPECT_EQ(RowText(con.screen(), 23), kRule);
    EXPECT_EQ(RowAttrs(con.screen(), 23, legend), std::string(80, 's'));
    EXPECT_EQ(RowText(con.screen(), 22), std::string(80, 'x')) << "a help line stays on its rows";
  }
}

TEST_F(Frame, TitleBarFillsRows0And1InTheSelectionColour) {
  DrawTitleBar(con, kColors);
  const auto legend = SchemeLegend(kColors);
  EXPECT_EQ(RowText(con.screen(), 0),
            "           VX TUTOR  Version 1.0.00                        Terminal Edition     ");
  EXPECT_EQ(RowAttrs(con.screen(), 0, legend), std::string(80, 's'));
  EXPECT_EQ(con.screen().Char(0, 79), 0);
  EXPECT_EQ(RowText(con.screen(), 1), kRule);
  EXPECT_EQ(RowAttrs(con.screen(), 1, legend), std::string(80, 's'));
  EXPECT_EQ(RowText(con.screen(), 2), std::string(80, 'x'));
}

TEST_F(Frame, DefaultColoursAreBrightWhiteBarsWithBlackOnGreyKeys) {
  DrawMenuHelp(con, ColorScheme{});
  EXPECT_EQ(con.screen().Attr(24, 14), 15);
  EXPECT_EQ(con.screen().Attr(24, 15), 120);
  EXPECT_EQ(con.screen().Attr(24, 17), 120);
  EXPECT_EQ(con.screen().Attr(24, 18), 15);
}

}  // namespace
}  // namespace vx
