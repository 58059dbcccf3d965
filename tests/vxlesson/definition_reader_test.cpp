// The check and unpack read every term's definition through one shared
// reader; whatever the offsets, each must come out as the tutor's own
// decoder gives it, however the definitions overlap and in whatever order
// they are asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "formats/definition.h"
#include "formats/lesson_codes.h"
#include "files/memory_source.h"
#include "tools/vxlesson/definition_reader.h"

namespace vx::vxlesson {
namespace {

void ExpectSame(const Definition& shared, const Definition& alone, int32_t offset) {
  EXPECT_EQ(shared.lines, alone.lines) << "offset " << offset;
  EXPECT_EQ(shared.unterminated, alone.unterminated) << "offset " << offset;
  EXPECT_EQ(shared.complete, alone.complete) << "offset " << offset;
  EXPECT_EQ(shared.found, alone.found) << "offset " << offset;
}

// Every offset of txt (and a few outside it), asked in the order given.
void ExpectEveryOffset(const std::string& txt, std::vector<int32_t> order) {
  DefinitionReader reader(txt);
  for (const int32_t offset : order) {
    MemorySource in(txt);
    ExpectSame(reader.At(offset), DecodeDefinitionAt(in, offset), offset);
  }
}

TEST(DefinitionReader, EveryOffsetDecodesAsTheTutorDecodesIt) {
  const std::string end(1, static_cast<char>(kEndMark));
  const std::string blanks(1, static_cast<char>(kRunBlanks));
  const std::string fragment(1, static_cast<char>(0xA2));  // "th"
  const std::string files[] = {
      // Two definitions, each after its two skipped characters.
      "\r\nOne\nline two\n" + end + "\r\n\r\nSecond" + fragment + "\n" + end + "\r\n",
      // A blank run whose count byte is a line end: read from before it, the
      // byte is a count; from after the run code, a line end.
      "\r\nA" + blanks + "\nB\nC\n" + end,
      // CRs inside lines, a tail with no line end, no end mark at all.
      "\r\nx\r\ny\rz\nlast",
      // Byte 26 ends the data for every reading past it.
      "\r\nbefore\n\x1a" + std::string("after\n") + end,
      "",
  };
  for (const std::string& txt : files) {
    std::vector<int32_t> up(txt.size() + 4);
    std::iota(up.begin(), up.end(), -2);
    ExpectEveryOffset(txt, up);
    std::reverse(up.begin(), up.end());
    ExpectEveryOffset(txt, up);
  }
}

}  // namespace
}  // namespace vx::vxlesson
