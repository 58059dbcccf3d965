// Definitions are wrapped one column short of the pane, so that a blank
// column stands before its right frame; lines kept with "|" stay as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/vxlesson/glossary_parser.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {
namespace {

std::vector<std::string> Wrapped(const std::string& entry) {
  Diagnostics diags;
  SourceText text;
  SplitSourceText("@term ABORT\n" + entry, "glossary.txt", &text, diags);
  Course course;
  ParseGlossary(text, &course, diags);
  EXPECT_FALSE(diags.has_errors());
  return course.definitions[0];
}

TEST(GlossaryWrap, ParagraphsLeaveABlankColumnBeforeTheFrame) {
  const std::string nine = "abcd abcd abcd abcd abcd abcd abcd abcd abcd";  // 44 columns
  struct WrapCase {
    const char* name;
    std::string entry;
    std::vector<std::string> lines;
  };
  const WrapCase cases[] = {
      {"45 columns fit", nine.substr(0, 39) + " abcde\n", {nine.substr(0, 39) + " abcde"}},
      {"46 columns go on the next row", nine + " a\n", {nine, "a"}},
      {"a paragraph typed on several lines", "abcd\n" + nine + "\n", {"abcd " + nine.substr(0, 39), "abcd"}},
      {"a kept line of 46 stays as typed", "|" + nine + " a\n", {nine + " a"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(Wrapped(c.entry), c.lines) << c.name;
}

}  // namespace
}  // namespace vx::vxlesson
