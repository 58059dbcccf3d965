#include "tools/vxlesson/row_packer.h"

#include <cstring>
#include <limits>

#include "data/fragment_table.h"
#include "data/lesson_codes.h"

namespace vx::vxlesson {

namespace {

constexpr int kMaxRun = 254;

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
    for (const Fragment& f : FragmentTable) {
      const int len = static_cast<int>(std::strlen(f.text));
      if (i + len > n || chars.compare(i, len, f.text) != 0) continue;
      if (cost[i + len] + 1 < cost[i]) {
        cost[i] = cost[i + len] + 1;
        step[i] = len;
        code[i] = f.code;
      }
    }
    const uint8_t ch = static_cast<uint8_t>(chars[i]);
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

std::string PackPageRow(const std::vector<Cell>& cells, Role* current) {
  std::string out;
  size_t i = 0;
  while (i < cells.size()) {
    const Role role = cells[i].role;
    if (role != *current) {
      out.push_back(static_cast<char>(RoleCode(role)));
      *current = role;
    }
    std::string segment;
    while (i < cells.size() && cells[i].role == role) segment.push_back(static_cast<char>(cells[i++].ch));
    out += PackSegment(segment, true);
  }
  return out;
}

std::string PackDefinitionLine(const std::string& chars) { return PackSegment(chars, false); }

}  // namespace vx::vxlesson
