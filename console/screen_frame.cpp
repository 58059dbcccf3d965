#include "console/screen_frame.h"

#include <cstring>

namespace vx {
namespace {

// Each fixed line is exactly 80 bytes; the literal's own terminator is the
// 81st. The arrays take their size from the literals, so the asserts below
// see a miscount.

// Pieces: Enter symbol 17 196 217, arrows 24 25. Adjacent literals keep the
// hex escapes from running into the text after them.
#define VX_ENTER "\x11\xC4\xD9"
#define VX_ARROWS "\x18\x19"

constexpr char kTitleLine[] =
    "           VX TUTOR  Version 1.0.00"
    "                        Terminal Edition    "
    "\0";

struct Highlight {
  int column;
  int cells;
};

struct HelpLine {
  const char* text;  // `length` bytes, padded with blanks to 80
  int length;
  Highlight keys[5];
  int key_count;
};

constexpr char kMenuHelpText[] =
    " " VX_ENTER " - Select  Esc - Prior Menu  " VX_ARROWS
    " - Move Selection  F1 - Glossary  F10 - Quit" "\0";
constexpr char kPageHelpText[] =
    " " VX_ENTER
    " - Continue  Esc - Menu  PgDn PgUp - Page Select  F1 - Glossary  F10 - Quit" "\0";
constexpr char kOpeningHelp1Text[] =
    "    " VX_ENTER " - Continue   Esc - Main Menu"
    "                                          " "\0\0";
constexpr char kOpeningHelp2Text[] =
    "    " VX_ENTER " - Continue"
    "                                                            " "\0\0";
constexpr char kGlossaryHelpText[] =
    " " VX_ENTER " - Select Item Esc - Return  " VX_ARROWS
    " - Move Selection PgDn PgUp - Page Selection" "\0";

// VX TEST's lines, shorter than the row: the rest of it is blank.
constexpr char kTestSelectionText[] = " " VX_ENTER " - Select  Esc - Return to VX TUTOR  " VX_ARROWS " - Move Selection";
constexpr char kTestChoiceText[] = " A-E or " VX_ARROWS " " VX_ENTER " - Answer  Esc - Leave the test";
constexpr char kTestTypedText[] = " Type the answer  " VX_ENTER " - Answer  Esc - Leave the test";
constexpr char kTestResultText[] = " " VX_ENTER " - Choose another test  Esc - Return to VX TUTOR  PgDn PgUp - Page";
constexpr char kTestMessageText[] = " Press any key";

#undef VX_ENTER
#undef VX_ARROWS

// Every help line of the tutor and VX TEST, in HelpLineId order, with its
// highlighted key names: first column, number of cells, in drawing order.
constexpr int kFull = 80;
constexpr HelpLine kHelpLines[] = {
    {kMenuHelpText, kFull, {{1, 3}, {15, 3}, {33, 2}, {54, 2}, {69, 3}}, 5},
    {kPageHelpText, kFull, {{1, 3}, {17, 3}, {29, 9}, {54, 2}, {69, 3}}, 5},
    {kOpeningHelp1Text, kFull, {{4, 3}, {21, 3}}, 2},
    {kOpeningHelp2Text, kFull, {{4, 3}}, 1},
    {kGlossaryHelpText, kFull, {{1, 3}, {19, 3}, {33, 2}, {53, 9}}, 4},
    {kTestSelectionText, sizeof kTestSelectionText - 1, {{1, 3}, {15, 3}, {41, 2}}, 3},
    {kTestChoiceText, sizeof kTestChoiceText - 1, {{1, 3}, {8, 2}, {11, 3}, {25, 3}}, 4},
    {kTestTypedText, sizeof kTestTypedText - 1, {{18, 3}, {32, 3}}, 2},
    {kTestResultText, sizeof kTestResultText - 1, {{1, 3}, {28, 3}, {54, 9}}, 3},
    {kTestMessageText, sizeof kTestMessageText - 1, {}, 0},
};
static_assert(sizeof kHelpLines / sizeof kHelpLines[0] == static_cast<size_t>(HelpLineId::kTestMessage) + 1);

// The literals must fill exactly 80 cells; a miscount would shift every key name.
static_assert(sizeof kTitleLine == 81 && sizeof kMenuHelpText == 81 && sizeof kPageHelpText == 81);
static_assert(sizeof kOpeningHelp1Text == 81 && sizeof kOpeningHelp2Text == 81);
static_assert(sizeof kGlossaryHelpText == 81);

void PutRuleLine(Console& con, int offset, int attr) {
  char rule[81];
  std::memset(rule, 196, 80);
  rule[80] = 0;
  con.PutText(offset, rule, uint16_t{80}, attr);
}

void DrawHelp(Console& con, const ColorScheme& colors, const HelpLine& help) {
  char row[kColumns];
  std::memset(row, ' ', sizeof row);
  std::memcpy(row, help.text, static_cast<size_t>(help.length < kColumns ? help.length : kColumns));
  con.PutText(Offset(24, 0), row, uint16_t{80}, colors.selection);
  for (int i = 0; i < help.key_count; ++i)
    con.PutAttr(Offset(24, help.keys[i].column), static_cast<uint16_t>(help.keys[i].cells),
                colors.cursor);
  PutRuleLine(con, Offset(23, 0), colors.selection);
}

}  // namespace

void DrawTitleBar(Console& con, const ColorScheme& colors) {
  con.PutText(Offset(0, 0), kTitleLine, uint16_t{80}, colors.selection);
  PutRuleLine(con, Offset(1, 0), colors.selection);
}

void DrawHelpLine(Console& con, const ColorScheme& colors, HelpLineId id) {
  DrawHelp(con, colors, kHelpLines[static_cast<int>(id)]);
}

void DrawMenuHelp(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kMenu); }
void DrawPageHelp(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kPage); }
void DrawOpeningHelp1(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kOpening1); }
void DrawOpeningHelp2(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kOpening2); }
void DrawGlossaryHelp(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kGlossary); }

}  // namespace vx
