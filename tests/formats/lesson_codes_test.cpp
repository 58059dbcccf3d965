#include "formats/lesson_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/fragment_table.h"
#include "tests/lesson/string_source.h"

namespace vx {
namespace {

using testing::StringSource;

// Non-default colours so that every role and its blink variant differ.
ColorScheme Colors() {
  ColorScheme c;
  c.text = 0x07;
  c.selection = 0x1F;
  c.cursor = 0x9E;  // blink already set: +128 wraps to 0x1E
  c.glossary = 0x0E;
  return c;
}

// Feeds every byte of `bytes` through ExpandPageByte (the way the renderer
// does once line ends, end marks and row-start marks are taken out).
struct Expanded {
  std::string chars;
  std::string attrs;  // one letter a cell: t s S c C
  uint8_t final_attr;
};

char AttrLetter(uint8_t a, const ColorScheme& c) {
  if (a == c.text) return 't';
  if (a == c.selection) return 's';
  if (a == ((c.selection + 128) & 0xFF)) return 'S';
  if (a == c.cursor) return 'c';
  if (a == ((c.cursor + 128) & 0xFF)) return 'C';
  return '?';
}

Expanded ExpandAll(const std::string& bytes) {
  const ColorScheme colors = Colors();
  StringSource in(bytes);
  WorkingRow row;
  uint8_t attr = static_cast<uint8_t>(colors.text);
  for (int b = in.Get(); b >= 0; b = in.Get())
    ExpandPageByte(static_cast<uint8_t>(b), in, &attr, row, colors);
  Expanded out{"", "", attr};
  for (int i = 0; i < row.count; ++i) {
    out.chars.push_back(static_cast<char>(row.cells[i].ch));
    out.attrs.push_back(AttrLetter(row.cells[i].attr, colors));
  }
  return out;
}

struct PageCase {
  const char* name;
  std::string bytes;
  std::string chars;
  std::string attrs;
};

TEST(ExpandPageByte, CodeTable) {
  const PageCase cases[] = {
      {"plain characters", "Ab#", "Ab#", "ttt"},
      {"ordinary high bytes", "\xF8\xF9\xFA\xFC\xFD\xFF\xEC\xA0\xA7",
       "\xF8\xF9\xFA\xFC\xFD\xFF\xEC\xA0\xA7", "ttttttttt"},
      {"selection", "a\xF2" "b\xF0" "c", "abc", "tst"},
      {"selection blink", "\xF3x", "x", "S"},
      {"cursor", "\xF4x", "x", "c"},
      {"cursor blink wraps modulo 256", "\xF5x", "x", "C"},
      {"blank run 0x8B is ten", "\xED\x8B|", "          |", "ttttttttttt"},
      {"single line run", "\xF7\x84", "\xC4\xC4\xC4", "ttt"},
      {"double line run", "\xF6\x83", "\xCD\xCD", "tt"},
      {"run count 0x80 gives none", "\xED\x80|", "|", "t"},
      {"run count 0x81 gives none", "\xED\x81|", "|", "t"},
      {"run count 0x82 gives one", "\xED\x82|", " |", "tt"},
      {"run count that looks like a code", "\xF7\xF2x", std::string(80, '\xC4'),
       std::string(80, 't')},
      {"run takes the current colour", "\xF2\xED\x83", "  ", "ss"},
      {"two-character fragment", "\xA2", "th", "tt"},
      {"three-character fragment", "\xE7", "ing", "ttt"},
      {"0xF1 is a fragment, not a colour", "\xF2\xF1x", "terx", "ssss"},
      {"run code at the end of the data", "ab\xED", "ab", "tt"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Expanded e = ExpandAll(c.bytes);
    EXPECT_EQ(e.chars, c.chars);
    EXPECT_EQ(e.attrs, c.attrs);
  }
}

TEST(ExpandPageByte, LongRunsAreCutAtTheRowsEnd) {
  // 0xFF is 126 cells and 0x00 127: both more than a row holds.
  for (const char count : {'\xFF', '\x00'}) {
    const Expanded e = ExpandAll(std::string("\xED") + count + "z");
    EXPECT_EQ(e.chars, std::string(80, ' '));
  }
}

TEST(RunLength, CountRule) {
  const struct {
    uint8_t byte;
    int cells;
  } cases[] = {{0x80, 0}, {0x81, 0}, {0x82, 1}, {0x8B, 10}, {0xFF, 126}, {0x00, 127}, {0x7F, 254}};
  for (const auto& c : cases) {
    EXPECT_EQ(RunLength(c.byte), c.cells) << std::hex << int(c.byte);
    EXPECT_EQ(RunCountByte(c.cells), c.cells == 0 ? 0x81 : c.byte) << c.cells;
  }
}

TEST(ExpandPageByte, RunCodeConsumesTheEndMarkAsItsCount) {
  // 0xEB as a count is (0xEB ^ 0x80) - 1 = 106 blanks; the page goes on.
  const ColorScheme colors = Colors();
  StringSource in("\xEB" "after");
  WorkingRow row;
  uint8_t attr = 7;
  ExpandPageByte(kRunBlanks, in, &attr, row, colors);
  EXPECT_EQ(in.consumed(), 1u);
  EXPECT_EQ(row.count, 80);
  EXPECT_EQ(in.Get(), 'a');
}

TEST(ExpandPageByte, ColourCodesAddNoCells) {
  const Expanded e = ExpandAll("\xF2\xF0\xF4");
  EXPECT_EQ(e.chars, "");
  EXPECT_EQ(e.final_attr, Colors().cursor);
}

TEST(FragmentTable, EveryCodeExpandsToItsString) {
  for (const Fragment& f : FragmentTable) {
    EXPECT_EQ(ExpandAll(std::string(1, static_cast<char>(f.code))).chars, f.text);
  }
  EXPECT_EQ(FragmentFor(0xF0), nullptr);
  EXPECT_EQ(FragmentFor('a'), nullptr);
}

// Runs one definition line through ExpandDefinitionByte up to its line end or end mark.
struct DefinitionLine {
  std::string text;
  DefinitionByte last;
  size_t consumed;
};

DefinitionLine ExpandDefinitionLine(const std::string& bytes) {
  StringSource in(bytes);
  DefinitionLine out{"", DefinitionByte::kAppended, 0};
  for (int b = in.Get(); b >= 0; b = in.Get()) {
    out.last = ExpandDefinitionByte(static_cast<uint8_t>(b), in, out.text);
    if (out.last != DefinitionByte::kAppended) break;
  }
  out.consumed = in.consumed();
  return out;
}

TEST(ExpandDefinitionByte, CodeTable) {
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
    DefinitionByte last;
  } cases[] = {
      {"line end", "ab\ncd", "ab", DefinitionByte::kEndOfLine},
      {"end mark", "ab\xEB" "cd", "ab", DefinitionByte::kEndOfDefinition},
      {"blank run", "a\xED\x84" "b", "a   b", DefinitionByte::kAppended},
      {"fragments", "\xE5\xA3", "thes ", DefinitionByte::kAppended},
      {"colour and line codes are characters", "\xF0\xF6\xF7\xF2#",
       "\xF0\xF6\xF7\xF2#", DefinitionByte::kAppended},
      {"0xF6 takes no count byte", "\xF6\x8B", "\xF6\x8B", DefinitionByte::kAppended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DefinitionLine line = ExpandDefinitionLine(c.bytes);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.last, c.last);
  }
}

TEST(ExpandDefinitionByte, LineKeepsAtMostEightyCharacters) {
  const DefinitionLine line = ExpandDefinitionLine(std::string(70, 'x') + "\xED\x8F" "yz\n");
  EXPECT_EQ(line.text, std::string(70, 'x') + std::string(10, ' '));
  EXPECT_EQ(line.last, DefinitionByte::kEndOfLine);
}

}  // namespace
}  // namespace vx
