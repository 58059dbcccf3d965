#include "console/terminal_text.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(TerminalText, ShowsControlCharactersAndBrokenUtf8AndKeepsTheRest) {
  const struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"anna", "anna"},
      {"J\xc3\xb6rg \xe2\x96\x88", "J\xc3\xb6rg \xe2\x96\x88"},  // UTF-8 stays
      {"a\x1b]0;title\x07", "a\\x1b]0;title\\x07"},
      {"row\nforged", "row\\nforged"},
      {"\r\t\x7f", "\\r\\t\\x7f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},  // C1 CSI in UTF-8
      {"\x9b" "2J", "\\x9b2J"},           // the raw 8-bit CSI
      {"\xc3", "\\xc3"},                  // cut
      {"\xc0\xaf", "\\xc0\\xaf"},         // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace vx
