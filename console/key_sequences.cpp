#include "console/key_sequences.h"

#include "console/key_codes.h"

namespace vx {

// The PC KeyCodes (scan code + 128) of keys without a character.
namespace {
constexpr int kF3 = 189, kF4 = 190, kF5 = 191, kF6 = 192, kF7 = 193, kF8 = 194;
constexpr int kKeypad5 = 204;    // the keypad's centre key
constexpr int kShiftTab = 143;   // scan code 15
}  // namespace

const TerminfoKey kTerminfoKeys[] = {
    {"kf1", key::kF1},      {"kf2", key::kF2},      {"kf3", kF3},         {"kf4", kF4},
    {"kf5", kF5},           {"kf6", kF6},           {"kf7", kF7},         {"kf8", kF8},
    {"kf9", key::kF9},      {"kf10", key::kF10},
    {"kcuu1", key::kUp},    {"kcud1", key::kDown},  {"kcub1", key::kLeft}, {"kcuf1", key::kRight},
    {"khome", key::kHome},  {"kend", key::kEnd},    {"kpp", key::kPgUp},   {"knp", key::kPgDn},
    {"kich1", key::kIns},   {"kdch1", key::kDel},
    // The keypad's corners and centre, and VT220's Find and Select at Home and End.
    {"ka1", key::kHome},    {"ka3", key::kPgUp},    {"kc1", key::kEnd},    {"kc3", key::kPgDn},
    {"kb2", kKeypad5},      {"kfnd", key::kHome},   {"kslt", key::kEnd},
    {"kent", key::kEnter},  {"kcbt", kShiftTab},
};
const int kTerminfoKeyCount = sizeof kTerminfoKeys / sizeof kTerminfoKeys[0];

// Normal and application cursor modes of xterm, VT220's editing keys, rxvt's
// and the Linux console's function keys.
const CommonKeySequence kCommonKeySequences[] = {
    {"\033OP", key::kF1},     {"\033OQ", key::kF2},     {"\033OR", kF3},          {"\033OS", kF4},
    {"\033[11~", key::kF1},   {"\033[12~", key::kF2},   {"\033[13~", kF3},        {"\033[14~", kF4},
    {"\033[[A", key::kF1},    {"\033[[B", key::kF2},    {"\033[[C", kF3},         {"\033[[D", kF4},
    {"\033[[E", kF5},         {"\033[15~", kF5},        {"\033[17~", kF6},        {"\033[18~", kF7},
    {"\033[19~", kF8},        {"\033[20~", key::kF9},   {"\033[21~", key::kF10},
    {"\033[A", key::kUp},     {"\033[B", key::kDown},   {"\033[C", key::kRight},  {"\033[D", key::kLeft},
    {"\033OA", key::kUp},     {"\033OB", key::kDown},   {"\033OC", key::kRight},  {"\033OD", key::kLeft},
    {"\033[H", key::kHome},   {"\033[F", key::kEnd},    {"\033OH", key::kHome},   {"\033OF", key::kEnd},
    {"\033[1~", key::kHome},  {"\033[4~", key::kEnd},   {"\033[7~", key::kHome},  {"\033[8~", key::kEnd},
    {"\033[2~", key::kIns},   {"\033[3~", key::kDel},   {"\033[5~", key::kPgUp},  {"\033[6~", key::kPgDn},
    {"\033[E", kKeypad5},     {"\033[G", kKeypad5},     {"\033OE", kKeypad5},     {"\033OM", key::kEnter},
    {"\033[Z", kShiftTab},
};
const int kCommonKeySequenceCount = sizeof kCommonKeySequences / sizeof kCommonKeySequences[0];

std::vector<KeySequence> KeySequencesWith(std::vector<KeySequence> terminal_keys) {
  std::vector<KeySequence> all;
  auto add = [&all](std::string bytes, int key) {
    // Only escape sequences: a terminal's single bytes (Backspace as 127 or
    // 8) are characters already.
    if (bytes.size() < 2 || bytes[0] != '\033') return;
    for (const KeySequence& known : all)
      if (known.bytes == bytes) return;
    all.push_back({std::move(bytes), key});
  };
  for (KeySequence& k : terminal_keys) add(std::move(k.bytes), k.key);
  for (const CommonKeySequence& k : kCommonKeySequences) add(std::string(k.bytes), k.key);
  return all;
}

}  // namespace vx
