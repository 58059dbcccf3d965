// Each format's encoder against its decoder: what the encoder writes decodes
// to the value it was given, and decoding the encoder's own bytes and
// encoding again gives the same bytes. The decoders accept more than the
// encoders write (white space, CR LF, byte 26); those variants are tested
// beside each decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formats/color_record.h"
#include "formats/index_file.h"
#include "formats/lesson_codes.h"
#include "formats/lesson_encoder.h"
#include "files/memory_source.h"
#include "formats/menu_tree.h"
#include "formats/opening_screen.h"
#include "formats/session_record.h"
#include "menus/session_place.h"

namespace vx {
namespace {

TEST(IndexRoundTrip, TablesToBytesAndBack) {
  // The fixed seed makes the values repeat from one execution to the next, so the run number in
  // the trace is enough to find a failing table again.
  std::mt19937 random(22);
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    TopicTables tables;
    // Offsets go past the 16-bit range and below zero, so a narrowed value or a lost sign would
    // show. Page counts stay within int16_t, which keeps the cast below lossless.
    std::uniform_int_distribution<int32_t> offset(-5, 3'000'000);
    std::uniform_int_distribution<int> pages(-1, 300);
    for (auto& row : tables.topic_offsets)
      for (int32_t& v : row) v = offset(random);
    for (auto& row : tables.topic_page_counts)
      for (int16_t& v : row) v = static_cast<int16_t>(pages(random));
    for (int32_t& v : tables.glossary_offsets) v = offset(random);
    for (int32_t& v : tables.opening_screen_offsets) v = offset(random);

    const std::string bytes = EncodeIndex(tables);
    TopicTables read;
    const IndexRead result = DecodeIndex(bytes, read);
    ASSERT_EQ(result.values, kIndexValueCount);
    // This compares the raw bytes of the whole struct. Padding, or a new member that the loops
    // above do not fill, would take part in the comparison as well.
    EXPECT_EQ(std::memcmp(&read, &tables, sizeof tables), 0);
    EXPECT_EQ(EncodeIndex(read), bytes);
  }
}

TEST(SessionRoundTrip, MenusAndTopicToBytesAndBack) {
  constexpr int32_t kLessonSize = 100'000;
  std::mt19937 random(22);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    MenuState menus;
    OpenTopic topic;
    // Selections count from 1: a menu with 5 items gets a value from 1 to 5, never 0.
    for (int m = 0; m < kMenuCount; ++m)
      menus.selections[m] = static_cast<int8_t>(1 + random() % MenuTable[m].item_count);
    menus.current_menu = static_cast<int>(random() % kMenuCount);
    // Every fourth run has no topic open.
    if (run % 4 != 0) {
      topic.topic_pages = static_cast<int16_t>(1 + random() % 274);
      topic.current_page = static_cast<int16_t>(1 + random() % topic.topic_pages);
      // Page history is indexed by page number, so it starts at 1 and runs up to the current page.
      // Each offset lies below kLessonSize, the same size that is handed to DecodeSession.
      for (int p = 1; p <= topic.current_page; ++p) topic.page_history[p] = static_cast<int32_t>(random() % kLessonSize);
    }

    const std::string bytes = FormatSession(menus, topic);
    SessionRecord record;
    ASSERT_TRUE(DecodeSession(bytes, kLessonSize, &record)) << bytes;
    MenuState read_menus;
    OpenTopic read_topic;
    ApplySession(record, read_menus, read_topic);
    EXPECT_EQ(std::memcmp(read_menus.selections, menus.selections, sizeof menus.selections), 0);
    // A current page above 0 is what marks a topic as open; the runs that skip the block above
    // leave it at its default.
    EXPECT_EQ(record.has_topic, topic.current_page > 0);
    if (record.has_topic) {
      EXPECT_EQ(read_menus.current_menu, menus.current_menu);
      EXPECT_EQ(read_topic.current_page, topic.current_page);
      EXPECT_EQ(read_topic.topic_pages, topic.topic_pages);
      for (int p = 1; p <= topic.current_page; ++p) EXPECT_EQ(read_topic.page_history[p], topic.page_history[p]) << p;
    } else {
      read_menus.current_menu = menus.current_menu;  // not part of a record without a topic
      read_topic.topic_pages = topic.topic_pages;
    }
    // The two values copied in the branch above come from the original because a record without a
    // topic does not restore them. Without the copies this comparison could fail although decoding
    // was right.
    EXPECT_EQ(FormatSession(read_menus, read_topic), bytes);
  }
}

TEST(ColorRecordRoundTrip, EverySignedByteOfEveryRole) {
  for (int v = -128; v <= 127; ++v) {
    SCOPED_TRACE(v);
    // The four roles get different formulas so that swapped fields are noticed: v = 100 gives 100,
    // -101, 50 and 27. As v runs from -128 to 127, the selection runs the other way, from 127 to
    // -128.
    const ColorScheme colors{static_cast<int16_t>(v), static_cast<int16_t>(-v - 1), static_cast<int16_t>(v / 2),
                             static_cast<int16_t>(127 - (v & 0x7F))};
    const std::string bytes = EncodeColorRecord(colors);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kColorRecordSize));
    ColorScheme read{0, 0, 0, 0};
    ASSERT_TRUE(DecodeColorRecord(bytes, kColorRecordSize, &read));
    EXPECT_EQ(read.text, colors.text);
    EXPECT_EQ(read.selection, colors.selection);
    EXPECT_EQ(read.cursor, colors.cursor);
    EXPECT_EQ(read.glossary, colors.glossary);
    EXPECT_EQ(EncodeColorRecord(read), bytes);
  }
}

TEST(OpeningScreenRoundTrip, LinesToBytesAndBack) {
  const std::vector<std::vector<std::string>> screens = {
      {},
      {"Welcome", "", "  \xC9\xCD\xCD\xBB boxed", std::string(79, 'x')},
      std::vector<std::string>(21, "a full screen of lines"),
  };
  for (const auto& lines : screens) {
    SCOPED_TRACE(lines.size());
    const std::string bytes = EncodeOpeningScreen(lines);
    MemorySource in(bytes);
    const OpeningScreen read = DecodeOpeningScreen(in);
    ASSERT_TRUE(read.complete);
    // The decoder returns the full number of lines however few were encoded; the ones not given
    // come back empty but still ended.
    ASSERT_EQ(read.lines.size(), static_cast<size_t>(kOpeningLines));
    std::vector<std::string> texts;
    for (int i = 0; i < kOpeningLines; ++i) {
      const std::string expected = static_cast<size_t>(i) < lines.size() ? lines[i] : "";
      EXPECT_EQ(read.lines[i].text, expected) << i;
      EXPECT_TRUE(read.lines[i].ended) << i;
      texts.push_back(read.lines[i].text);
    }
    // The texts now include the empty lines that filled up the screen, so equal bytes also show
    // that the encoder treats missing lines and empty ones alike.
    EXPECT_EQ(EncodeOpeningScreen(texts), bytes);
  }
}

// The colours of a page row as attributes: the five codes give five
// different values under this scheme.
constexpr ColorScheme kDistinct{1, 2, 3, 4};
constexpr uint8_t kCodes[] = {kColorText, kColorSelection, kColorSelectionBlink, kColorCursor, kColorCursorBlink};

// Gives the attribute expected for a code under kDistinct. Blinking adds 128, so selection 2
// becomes 130 and cursor 3 becomes 131. Because the five results differ, the row test can also map
// an attribute back to its code.
uint8_t AttributeOf(uint8_t code) {
  switch (code) {
    case kColorSelection: return 2;
    case kColorSelectionBlink: return 130;
    case kColorCursor: return 3;
    case kColorCursorBlink: return 131;
    default: return 1;
  }
}

// A row the way the page decoder reads one: bytes up to the line end.
std::vector<PageCell> DecodeRow(const std::string& bytes, uint8_t* attribute) {
  MemorySource in(bytes);
  WorkingRow row;
  // ExpandPageByte is given the source too, so bytes it takes from there are not seen by this
  // loop. The attribute is carried from byte to byte and handed back to the caller at the end.
  for (int c = in.Get(); c >= 0 && c != kLineEnd; c = in.Get())
    ExpandPageByte(static_cast<uint8_t>(c), in, attribute, row, kDistinct);
  return std::vector<PageCell>(row.cells, row.cells + row.count);
}

// Rows with letter groups the fragments cover, blank runs, rule runs and
// colour changes.
std::vector<CodedCell> RandomRow(std::mt19937& random) {
  static const std::string kPieces[] = {"the ", "ing", "and", "ion", "DIR", "  ", "      ", "\xC4\xC4\xC4\xC4",
                                        "\xCD\xCD\xCD", "x", "er", "on", "A:", "."};
  std::vector<CodedCell> cells;
  uint8_t code = kColorText;
  while (cells.size() < 80) {
    // The colour can change only between pieces, about one time in five, and the draw may pick the
    // colour already in use.
    if (random() % 5 == 0) code = kCodes[random() % 5];
    for (const char c : kPieces[random() % std::size(kPieces)]) cells.push_back({static_cast<uint8_t>(c), code});
  }
  // The loop leaves at least 80 cells, so this only ever shortens the row, to between 0 and 80
  // cells. The cut may fall inside a piece, which leaves partial letter groups and runs at the
  // end.
  cells.resize(random() % 81);
  return cells;
}

TEST(PageRowRoundTrip, CellsToBytesAndBack) {
  std::mt19937 random(22);
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    const std::vector<CodedCell> cells = RandomRow(random);
    // Rows start out in text colour unless the first draw changes it, while the colour in force
    // before the row rotates through all five codes. In run 1 it is kColorSelection, so a first
    // cell in text colour needs a colour change before it.
    uint8_t code = kCodes[run % 5];
    const uint8_t code_before = code;
    const std::string bytes = EncodePageRow(cells, &code);
    // EncodePageRow has moved code on to the colour at the row's end, so the reader must start
    // from the copy saved before the call.
    uint8_t attribute = AttributeOf(code_before);
    const std::vector<PageCell> read = DecodeRow(bytes + "\n", &attribute);
    ASSERT_EQ(read.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(read[i].ch, cells[i].ch) << i;
      EXPECT_EQ(read[i].attr, AttributeOf(cells[i].color_code)) << i;
    }
    EXPECT_EQ(attribute, AttributeOf(code)) << "the colour the row leaves the reader in";

    std::vector<CodedCell> again;
    for (const PageCell& c : read) {
      // Turns the decoded attributes back into codes, so that the second encoding works from what
      // was read and not from the original cells.
      uint8_t back = kColorText;
      for (const uint8_t k : kCodes)
        if (AttributeOf(k) == c.attr) back = k;
      again.push_back({c.ch, back});
    }
    uint8_t code_again = code_before;
    EXPECT_EQ(EncodePageRow(again, &code_again), bytes);
  }
}

TEST(DefinitionLineRoundTrip, CharactersToBytesAndBack) {
  const std::string lines[] = {"", "A definition of the term.", "Blanks      inside and at the end      ",
                               std::string(80, ' '), "rules \xC4\xC4\xC4\xC4 stay characters here"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const std::string bytes = EncodeDefinitionLine(line);
    MemorySource in(bytes);
    std::string read;
    // Reads to the end of the source, as the encoded line carries no line end. Each byte must be
    // reported as appended; any other result stops the test.
    for (int c = in.Get(); c >= 0; c = in.Get())
      ASSERT_EQ(ExpandDefinitionByte(static_cast<uint8_t>(c), in, read), DefinitionByte::kAppended);
    EXPECT_EQ(read, line);
    EXPECT_EQ(EncodeDefinitionLine(read), bytes);
  }
}

}  // namespace
}  // namespace vx
