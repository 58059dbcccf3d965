#include "tools/vxlesson/index_file.h"

#include "data/index_file.h"

#include <cstdint>
#include <vector>

namespace vx::vxlesson {

namespace {

void Line(std::string* out, const std::vector<long>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *out += ' ';
    *out += std::to_string(values[i]);
  }
  *out += "\r\n";
}

}  // namespace

std::string FormatIndex(const TopicTables& t) {
  std::string out;
  for (const auto& row : t.topic_offsets) Line(&out, std::vector<long>(std::begin(row), std::end(row)));
  for (const auto& row : t.topic_page_counts)
    Line(&out, std::vector<long>(std::begin(row), std::end(row)));
  for (int i = 0; i < kGlossaryTermCount; i += 10) {
    std::vector<long> values;
    for (int k = i; k < i + 10 && k < kGlossaryTermCount; ++k) values.push_back(t.glossary_offsets[k]);
    Line(&out, values);
  }
  Line(&out, {t.opening_screen_offsets[0]});
  Line(&out, {t.opening_screen_offsets[1]});
  return out;
}

bool ParseIndex(const std::string& bytes, TopicTables* t, std::string* problem) {
  // The tutor's own decoder, so that the check reads what the tutor reads.
  *t = TopicTables{};
  const IndexRead read = DecodeIndex(bytes, *t);
  if (read.values == kIndexValues) return true;
  if (read.ended_early)
    *problem = "holds " + std::to_string(read.values) + " numbers, not 916";
  else
    *problem = "value " + std::to_string(read.values + 1) + " is not a number";
  return false;
}

}  // namespace vx::vxlesson
