#include "tools/vxlesson/index_file.h"

#include <cctype>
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
  std::vector<long long> values;
  size_t pos = 0;
  while (values.size() < kIndexValues) {
    while (pos < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[pos])) != 0)) ++pos;
    if (pos >= bytes.size() || bytes[pos] == 26) break;
    bool negative = false;
    if (bytes[pos] == '-' || bytes[pos] == '+') negative = bytes[pos++] == '-';
    if (pos >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[pos]))) {
      *problem = "value " + std::to_string(values.size() + 1) + " is not a number";
      return false;
    }
    long long v = 0;
    while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos]))) {
      if (v < (1LL << 40)) v = v * 10 + (bytes[pos] - '0');
      ++pos;
    }
    values.push_back(negative ? -v : v);
  }
  if (values.size() < kIndexValues) {
    *problem = "holds " + std::to_string(values.size()) + " numbers, not 916";
    return false;
  }
  size_t k = 0;
  for (auto& row : t->topic_offsets)
    for (auto& v : row) v = static_cast<int32_t>(values[k++]);
  for (auto& row : t->topic_page_counts)
    for (auto& v : row) v = static_cast<int16_t>(values[k++]);
  for (auto& v : t->glossary_offsets) v = static_cast<int32_t>(values[k++]);
  t->opening_screen_offsets[0] = static_cast<int32_t>(values[k++]);
  t->opening_screen_offsets[1] = static_cast<int32_t>(values[k++]);
  return true;
}

}  // namespace vx::vxlesson
