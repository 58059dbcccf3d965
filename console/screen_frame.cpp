#include "console/screen_frame.h"

#include <cstring>

#include "console/key_codes.h"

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

// A key name on a help line, bound to the key it names (the first of a
// pair such as the arrows or PgDn PgUp).
struct Highlight {
  int column;
  int cells;
  int key;
};

struct HelpLine {
  const char* text;  // `length` bytes, padded with blanks to 80
  int length;
  Highlight keys[5];
  int key_count;
  // The screen keeps showing F1 and F10 but reads them as ordinary keys.
  bool shared_keys_ignored = false;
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
    {kMenuHelpText, kFull,
     {{1, 3, key::kEnter}, {15, 3, key::kEsc}, {33, 2, key::kUp}, {54, 2, key::kF1}, {69, 3, key::kF10}}, 5},
    {kPageHelpText, kFull,
     {{1, 3, key::kEnter}, {17, 3, key::kEsc}, {29, 9, key::kPgDn}, {54, 2, key::kF1}, {69, 3, key::kF10}}, 5},
    {kOpeningHelp1Text, kFull, {{4, 3, key::kEnter}, {21, 3, key::kEsc}}, 2},
    {kOpeningHelp2Text, kFull, {{4, 3, key::kEnter}}, 1},
    {kGlossaryHelpText, kFull,
     {{1, 3, key::kEnter}, {19, 3, key::kEsc}, {33, 2, key::kUp}, {53, 9, key::kPgDn}}, 4},
    // The colour setup leaves the menu's line on screen; it takes no F1 or F10.
    {kMenuHelpText, kFull,
     {{1, 3, key::kEnter}, {15, 3, key::kEsc}, {33, 2, key::kUp}, {54, 2, key::kF1}, {69, 3, key::kF10}}, 5,
     true},
    {kTestSelectionText, sizeof kTestSelectionText - 1,
     {{1, 3, key::kEnter}, {15, 3, key::kEsc}, {41, 2, key::kUp}}, 3},
    {kTestChoiceText, sizeof kTestChoiceText - 1,
     {{1, 3, 'A'}, {8, 2, key::kUp}, {11, 3, key::kEnter}, {25, 3, key::kEsc}}, 4},
    {kTestTypedText, sizeof kTestTypedText - 1, {{18, 3, key::kEnter}, {32, 3, key::kEsc}}, 2},
    {kTestResultText, sizeof kTestResultText - 1,
     {{1, 3, key::kEnter}, {28, 3, key::kEsc}, {54, 9, key::kPgDn}}, 3},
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

bool HelpLineNames(HelpLineId id, int key) {
  const HelpLine& help = kHelpLines[static_cast<int>(id)];
  for (int i = 0; i < help.key_count; ++i)
    if (help.keys[i].key == key) return true;
  return false;
}

SharedKeyScope SharedKeysOf(HelpLineId id, KeyPlace place) {
  SharedKeyScope scope;
  scope.place = place;
  if (kHelpLines[static_cast<int>(id)].shared_keys_ignored) return scope;
  scope.glossary = HelpLineNames(id, key::kF1);
  scope.quit = HelpLineNames(id, key::kF10);
  return scope;
}

void DrawMenuHelp(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kMenu); }
void DrawPageHelp(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kPage); }
void DrawOpeningHelp1(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kOpening1); }
void DrawOpeningHelp2(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kOpening2); }
void DrawGlossaryHelp(Console& con, const ColorScheme& colors) { DrawHelpLine(con, colors, HelpLineId::kGlossary); }

}  // namespace vx
