#include "formats/lesson_encoder.h"

#include <cstdint>
#include <vector>

#include "formats/fragment_table.h"
#include "formats/lesson_codes.h"

namespace vx {

namespace {

constexpr int kMaxRun = 254;

// The fragments by their first character, each list in table order: a
// position is tried only against the few that can start there.
struct ByFirstChar {
  uint8_t count[256] = {};
  uint8_t index[256][23] = {};
  constexpr ByFirstChar() {
    for (int k = 0; k < 23; ++k) {
      const auto first = static_cast<uint8_t>(FragmentTable[k].text[0]);
      index[first][count[first]++] = static_cast<uint8_t>(k);
    }
  }
};
constexpr ByFirstChar kByFirstChar;

// The length of the fragment `f` when it matches chars at i, else 0.
int MatchAt(const Fragment& f, const std::string& chars, int i) {
  const int n = static_cast<int>(chars.size());
  int len = 0;
  for (; f.text[len] != '\0'; ++len)
    if (i + len >= n || chars[i + len] != f.text[len]) return 0;
  return len;
}

// The run code for a character that can be repeated by one, or 0.
uint8_t RunCodeFor(uint8_t ch, bool rules_allowed) {
  if (ch == ' ') return kRunBlanks;
  if (!rules_allowed) return 0;
  if (ch == 0xC4) return kRunSingleLine;
  if (ch == 0xCD) return kRunDoubleLine;
  return 0;
}

// Shortest packing of chars (all in one colour): a dynamic programme from the
// right end. At every position: the character itself (1 byte), a fragment
// that matches here (1 byte), or a run of 2 or more equal cells (2 bytes).
// Ties keep the first choice in that order, so the result is deterministic.
std::string PackSegment(const std::string& chars, bool rules_allowed) {
  const int n = static_cast<int>(chars.size());
  std::vector<int> cost(n + 1, 0);
  std::vector<int> step(n + 1, 1);      // cells covered by the choice at i
  std::vector<int> code(n + 1, -1);     // fragment or run code, -1 for the character
  std::vector<bool> run(n + 1, false);  // code[i] is a run code with a count byte
  for (int i = n - 1; i >= 0; --i) {
    cost[i] = cost[i + 1] + 1;
    const uint8_t ch = static_cast<uint8_t>(chars[i]);
    for (int k = 0; k < kByFirstChar.count[ch]; ++k) {
      const Fragment& f = FragmentTable[kByFirstChar.index[ch][k]];
      const int len = MatchAt(f, chars, i);
      if (len == 0) continue;
      if (cost[i + len] + 1 < cost[i]) {
        cost[i] = cost[i + len] + 1;
        step[i] = len;
        code[i] = f.code;
      }
    }
    if (const uint8_t run_code = RunCodeFor(ch, rules_allowed)) {
      for (int len = 2; len <= kMaxRun && i + len <= n; ++len) {
        if (static_cast<uint8_t>(chars[i + len - 1]) != ch) break;
        if (cost[i + len] + 2 < cost[i]) {
          cost[i] = cost[i + len] + 2;
          step[i] = len;
          code[i] = run_code;
          run[i] = true;
        }
      }
    }
  }
  std::string out;
  for (int i = 0; i < n; i += step[i]) {
    if (code[i] < 0) {
      out.push_back(chars[i]);
      continue;
    }
    out.push_back(static_cast<char>(code[i]));
    if (run[i]) out.push_back(static_cast<char>(RunCountByte(step[i])));
  }
  return out;
}

}  // namespace

std::string EncodePageRow(const std::vector<CodedCell>& cells, uint8_t* current_code) {
  std::string out;
  size_t i = 0;
  while (i < cells.size()) {
    const uint8_t code = cells[i].color_code;
    if (code != *current_code) {
      out.push_back(static_cast<char>(code));
      *current_code = code;
    }
    std::string segment;
    while (i < cells.size() && cells[i].color_code == code) segment.push_back(static_cast<char>(cells[i++].ch));
    out += PackSegment(segment, true);
  }
  return out;
}

std::string EncodeDefinitionLine(const std::string& chars) { return PackSegment(chars, false); }

}  // namespace vx
