#include "glossary/glossary_terms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vx {
namespace {

TEST(GlossaryTerms, EveryEntryIsATermFilledToTwentySevenCharacters) {
  for (int i = 0; i < 266; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(GlossaryTerms[i], nullptr);
    EXPECT_EQ(std::strlen(GlossaryTerms[i]), 27u);
    EXPECT_NE(GlossaryTerms[i][0], ' ');
  }
}

// Where the table is easy to get wrong: its ends, its out-of-order and
// misspelt entries, the one small letter, and terms of full width.
TEST(GlossaryTerms, EntriesAsListed) {
  const struct {
    int index;
    const char* term;
  } cases[] = {
      {0, "ABORT"},
      {16, "BAT"},
      {23, "BOOTSTRAP (BOOT)"},
      {24, "BOOT TRACK"},
      {13, "ASYNCHRONOUS COMMUNICATION"},
      {62, "CRTL-BREAK"},
      {91, "DRIVE d:"},
      {106, "FILE - RESERVED NAMES"},
      {120, "HARD DISK TECHNICAL SUMARY"},
      {125, "HIERACHICAL DIRECTORY"},
      {155, "M"},
      {235, "SOFTWARE TECHNICAL SUMMARY"},
      {246, "TECHNICAL REFERENCE MANUAL"},
      {249, "TRACK"},
      {255, "VGA"},
      {256, "VDT"},
      {265, "WORD PROCESSOR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::string expected = c.term;
    expected.resize(27, ' ');
    EXPECT_EQ(GlossaryTerms[c.index], expected);
  }
}

}  // namespace
}  // namespace vx
