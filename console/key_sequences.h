#pragma once
// The byte sequences that terminals send for keys, as fixed tables: the
// terminfo capabilities that name keys, and the xterm, VT220, rxvt and Linux
// console forms that not every terminfo entry names. Each with its KeyCode.
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct KeySequence {
  std::string bytes;
  int key;  // a KeyCode
};

struct TerminfoKey {
  const char* capability;  // kf1, kcuu1 ...
  int key;
};
extern const TerminfoKey kTerminfoKeys[];
extern const int kTerminfoKeyCount;

struct CommonKeySequence {
  std::string_view bytes;
  int key;
};
extern const CommonKeySequence kCommonKeySequences[];
extern const int kCommonKeySequenceCount;

// The terminal's own sequences (from terminfo) first, then the common forms:
// where two name the same bytes, the first one counts.
std::vector<KeySequence> KeySequencesWith(std::vector<KeySequence> terminal_keys);

}  // namespace vx
