/*
 * Writes index texts to a file, reads them with ReadIndex and compares the tables entry by entry
 * in index order. The tables are filled with a known value beforehand, so entries the reader did
 * not reach can be told from those it set. The cases cover line ends, early stops, separator bytes
 * and runs of white space.
 */
#include "formats/index_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

// Value i of a test index is 1000 + i (negative for some, to show the sign).
long ValueAt(int i) { return i % 7 == 3 ? -(1000 + i) : 1000 + i; }

std::string IndexText(int count, const std::string& separator) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(ValueAt(i)) + separator;
  return text;
}

// Entry i of the tables, in index order.
long EntryAt(const TopicTables& t, int i) {
  // The order is 18 rows of 18 topic offsets, as many page counts, 266 glossary offsets and 2
  // opening screen offsets, 916 in all. Entry 341 is page count [0][17], and entry 914 is the
  // first opening screen offset.
  if (i < 324) return t.topic_offsets[i / 18][i % 18];
  if (i < 648) return t.topic_page_counts[(i - 324) / 18][(i - 324) % 18];
  if (i < 914) return t.glossary_offsets[i - 648];
  return t.opening_screen_offsets[i - 914];
}

// The fill must differ from the values in the text for untouched entries to show: -5 does, as
// ValueAt gives magnitudes from 1000 up.
TopicTables ReadText(const std::string& text, long fill) {
  TempDir dir;
  TempDir::Write("VXTUTOR.NDX", text);
  TopicTables tables;
  for (auto& row : tables.topic_offsets) for (auto& v : row) v = static_cast<int32_t>(fill);
  for (auto& row : tables.topic_page_counts) for (auto& v : row) v = static_cast<int16_t>(fill);
  for (auto& v : tables.glossary_offsets) v = static_cast<int32_t>(fill);
  for (auto& v : tables.opening_screen_offsets) v = static_cast<int32_t>(fill);
  DataFile file;
  EXPECT_TRUE(file.Open("VXTUTOR.NDX", "r"));
  ReadIndex(file, tables);
  return tables;
}

TEST(IndexFileTest, ReadsAllValuesWhateverTheLineEnds) {
  const std::string cases[] = {
      IndexText(916, "\n"),
      IndexText(916, "\r\n"),
      IndexText(916, " "),
      IndexText(916, "\r\n") + "\x1A",
  };
  for (const std::string& text : cases) {
    const TopicTables tables = ReadText(text, -5);
    for (int i = 0; i < 916; ++i) ASSERT_EQ(EntryAt(tables, i), ValueAt(i)) << "entry " << i;
  }
}

TEST(IndexFileTest, TheFirstUnreadableValueLeavesItAndTheRestAsTheyWere) {
  struct Case { std::string text; int values_read; };
  // Good numbers follow the bad word, so a reader that skipped it would put 1000 into entry 500
  // instead of leaving -5.
  std::string bad_middle = IndexText(500, "\n") + "oops\n" + IndexText(416, "\n");
  std::string cut_by_ctrl_z = IndexText(20, "\n") + "\x1A" + IndexText(10, "\n");
  const Case cases[] = {
      {IndexText(10, "\n"), 10},       // a short file
      {bad_middle, 500},
      {cut_by_ctrl_z, 20},
      {"", 0},
      {"- 5 6", 0},                    // a sign without digits is no number
  };
  for (const Case& c : cases) {
    const TopicTables tables = ReadText(c.text, -5);
    for (int i = 0; i < 916; ++i) {
      const long expected = i < c.values_read ? ValueAt(i) : -5;
      ASSERT_EQ(EntryAt(tables, i), expected) << "entry " << i << " of " << c.values_read;
    }
  }
}

TEST(IndexFileTest, ExactlyOneSeparatorByteFollowsEachOfTheFirst914Values) {
  // "7x8": the x is the separator and is not a number; "7-8" gives 8, not -8,
  // except before the last value, where nothing is taken but white space.
  std::string text;
  // The text begins "0-1x2-3x", so entry 1 must be 1 and not -1. Entry 913 is odd and ends in "x",
  // after which 915 fills entry 914 and the dash stays as the sign of -916.
  for (int i = 0; i < 914; ++i) text += std::to_string(i) + (i % 2 ? "x" : "-");
  text += "915-916";
  const TopicTables tables = ReadText(text, 0);
  for (int i = 0; i < 914; ++i) ASSERT_EQ(EntryAt(tables, i), i) << "entry " << i;
  EXPECT_EQ(tables.opening_screen_offsets[0], 915);
  EXPECT_EQ(tables.opening_screen_offsets[1], -916);
}

TEST(IndexFileTest, WhiteSpaceRunsBeforeAValueAreSkipped) {
  std::string text;
  for (int i = 0; i < 916; ++i) text += "  \r\n \t" + std::to_string(i) + " ";
  const TopicTables tables = ReadText(text, 0);
  // These are the entries on either side of the table borders: a value lost or counted twice in
  // the white space would shift them.
  EXPECT_EQ(tables.topic_offsets[17][17], 323);
  EXPECT_EQ(tables.topic_page_counts[0][0], 324);
  EXPECT_EQ(tables.glossary_offsets[265], 913);
  EXPECT_EQ(tables.opening_screen_offsets[1], 915);
}

}  // namespace
}  // namespace vx
