// The key decoder on any terminal input. The first byte chooses UTF-8 (bit
// 0); the rest are input bytes, where 0xFF 0xFF marks a pause (the Esc delay
// passing). Every key that comes out is a KeyCode (0 to 255), a pause never
// leaves bytes held back, and the same bytes fed one at a time give the same
// keys as fed at once.
#include <cstdlib>
#include <string>
#include <vector>

#include "console/key_decoder.h"

namespace {

std::vector<int> Drain(vx::KeyDecoder& decoder) {
  std::vector<int> keys;
  while (!decoder.empty()) {
    const int key = decoder.Pop();
    if (key < 0 || key > 255) std::abort();
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  vx::KeyDecoder whole(vx::KeySequencesWith({}), utf8);
  vx::KeyDecoder bytewise(vx::KeySequencesWith({}), utf8);
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t start = 0;
  std::vector<int> keys_whole, keys_bytewise;
  for (;;) {
    const size_t pause = input.find("\xFF\xFF", start);
    const std::string chunk = input.substr(start, pause == std::string::npos ? std::string::npos : pause - start);
    whole.Feed(chunk);
    for (char c : chunk) bytewise.Feed(std::string(1, c));
    if (pause == std::string::npos) break;
    whole.Pause();
    bytewise.Pause();
    if (whole.waiting() || bytewise.waiting()) std::abort();
    start = pause + 2;
  }
  for (int key : Drain(whole)) keys_whole.push_back(key);
  for (int key : Drain(bytewise)) keys_bytewise.push_back(key);
  if (keys_whole != keys_bytewise) std::abort();
  return 0;
}
