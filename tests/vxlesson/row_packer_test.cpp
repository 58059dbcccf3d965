// Packed rows must decode, through the tutor's ExpandPageByte, to exactly the
// cells written, in the fewest bytes.
#include <gtest/gtest.h>

#include "formats/lesson_codes.h"
#include "files/memory_source.h"
#include "tools/vxlesson/page_reader.h"
#include "tools/vxlesson/row_packer.h"

namespace vx::vxlesson {
namespace {

std::vector<Cell> Cells(const std::string& markup) {
  Diagnostics diags;
  const std::string file = "row";
  Role role = Role::kText;
  std::vector<Cell> cells;
  EXPECT_TRUE(ParsePageText(markup, TextPlace{&file, 1, 1}, &role, &cells, diags)) << markup;
  return cells;
}

std::vector<Cell> Decode(const std::string& bytes) {
  MemorySource in(bytes);
  WorkingRow row;
  uint8_t attr = static_cast<uint8_t>(ReaderScheme().text);
  for (int b; (b = in.Get()) >= 0;) ExpandPageByte(static_cast<uint8_t>(b), in, &attr, row, ReaderScheme());
  std::vector<Cell> cells;
  for (int i = 0; i < row.count; ++i) {
    Role role = Role::kText;
    EXPECT_TRUE(RoleOfAttribute(row.cells[i].attr, &role));
    cells.push_back(Cell{row.cells[i].ch, role});
  }
  return cells;
}

struct PackCase {
  const char* markup;
  size_t bytes;  // the shortest packing
};

const PackCase kRows[] = {
    {"", 0},
    {"     ", 2},                                   // a blank run
    {"  ", 2},                                      // two blanks: a run is no shorter
    {"──────────────────────────────────────", 2},  // single rule
    {"═══╗", 3},                                    // double rule, then a corner
    {"the", 1},                                     // one three-letter fragment
    {"then", 2},                                    // "the"+"n" or "th"+"en"
    {"{s}th{t}e", 4},                               // "th" in one colour, not "the" across two
    {"{s}A{S}B{c}C{C}D{t}E", 10},                   // every colour code once
    {"{s}{c}X", 2},                                 // only the colour in force is written
    {"   # of files", 10},                          // '#' after blanks is text
    {"{{x}", 3},                                    // an escaped brace is one cell
};

TEST(RowPackerTest, RowsDecodeToTheirCellsInTheFewestBytes) {
  for (const PackCase& c : kRows) {
    const std::vector<Cell> cells = Cells(c.markup);
    Role current = Role::kText;
    const std::string packed = PackPageRow(cells, &current);
    EXPECT_EQ(Decode(packed), cells) << c.markup;
    EXPECT_EQ(packed.size(), c.bytes) << c.markup;
  }
}

TEST(RowPackerTest, TheColourCarriesOverToTheNextRow) {
  Role current = Role::kText;
  PackPageRow(Cells("{c}key"), &current);
  EXPECT_EQ(current, Role::kCursor);
  // The next row starts in the cursor colour: its first cell needs no code.
  std::vector<Cell> next = {Cell{'A', Role::kCursor}};
  EXPECT_EQ(PackPageRow(next, &current), "A");
}

TEST(RowPackerTest, DefinitionLinesKeepRulesAsCharacters) {
  // 0xF6 and 0xF7 are no run codes in a definition: rules stay characters.
  const std::string line = std::string(5, '\xC4') + "   and";
  const std::string packed = PackDefinitionLine(line);
  EXPECT_EQ(packed, std::string(5, '\xC4') + "\xED\x84" + "\xEA");
  MemorySource in(packed);
  std::string decoded;
  for (int b; (b = in.Get()) >= 0;) ExpandDefinitionByte(static_cast<uint8_t>(b), in, decoded);
  EXPECT_EQ(decoded, line);
}

}  // namespace
}  // namespace vx::vxlesson
