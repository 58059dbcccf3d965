/*
 * Converts the topic tables to index text and back. Encoding writes them in a fixed order.
 * Decoding counts a flat entry number up from 0, and Store maps it to the matching table slot, so
 * both orders must change together.
 */
#include "formats/index_file.h"

#include <iterator>
#include <vector>

#include "files/memory_source.h"

namespace vx {
namespace {

constexpr int kTopicEntries = kMenuCount * kMaxItems;  // 324

// Entry i of the index, in file order.
void Store(TopicTables& tables, int i, int64_t value) {
  if (i < kTopicEntries) {
    tables.topic_offsets[i / kMaxItems][i % kMaxItems] = static_cast<int32_t>(value);
  } else if (i < 2 * kTopicEntries) {
    const int j = i - kTopicEntries;
    tables.topic_page_counts[j / kMaxItems][j % kMaxItems] = static_cast<int16_t>(value);
  } else if (i < 2 * kTopicEntries + kGlossaryTermCount) {
    // Entries 0 to 647 fill the two topic tables, so entry 650 is glossary_offsets[2]; 914 and 915
    // are the opening screens.
    tables.glossary_offsets[i - 2 * kTopicEntries] = static_cast<int32_t>(value);
  } else {
    tables.opening_screen_offsets[i - 2 * kTopicEntries - kGlossaryTermCount] =
        static_cast<int32_t>(value);
  }
}

void Line(std::string* out, const std::vector<long>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    // No space follows the last value: the decoder takes one separator byte, and with CR dropped
    // that is the LF.
    if (i > 0) *out += ' ';
    *out += std::to_string(values[i]);
  }
  *out += "\r\n";
}

}  // namespace

std::string EncodeIndex(const TopicTables& t) {
  std::string out;
  for (const auto& row : t.topic_offsets) Line(&out, std::vector<long>(std::begin(row), std::end(row)));
  for (const auto& row : t.topic_page_counts) Line(&out, std::vector<long>(std::begin(row), std::end(row)));
  for (int i = 0; i < kGlossaryTermCount; i += 10) {
    std::vector<long> values;
    for (int k = i; k < i + 10 && k < kGlossaryTermCount; ++k) values.push_back(t.glossary_offsets[k]);
    Line(&out, values);
  }
  Line(&out, {t.opening_screen_offsets[0]});
  Line(&out, {t.opening_screen_offsets[1]});
  return out;
}

IndexRead DecodeIndex(std::string_view bytes, TopicTables& tables) {
  MemorySource in(bytes);
  IndexRead read;
  for (int i = 0; i < kIndexValueCount; ++i) {
    int64_t value = 0;
    if (!in.ReadInt64(&value)) {
      // One more byte tells the end of the data from text that is no number.
      read.ended_early = in.Get() < 0;
      return read;
    }
    Store(tables, i, value);
    ++read.values;
    // The byte after each value is its separator, whatever it is; before the
    // last value ReadInt skips the white space itself.
    if (i < kIndexValueCount - 2) in.Get();
  }
  return read;
}

// Drops the IndexRead, so callers can tell a short index only by entries left unchanged.
void ReadIndex(DataFile& file, TopicTables& tables) { DecodeIndex(file.ReadAll(), tables); }

}  // namespace vx
