// The key decoder on any stream of terminal input: records of 4 bytes, the
// first a flag byte (bit 0: a curses key code, else a character; bit 1: a
// pause follows), then the value (24 bits, low byte first). Every key that
// comes out is a KeyCode (0 to 255), and a pause never holds an Esc back.
#include <cstdlib>

#include "console/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::KeyDecoder decoder;
  for (size_t at = 0; at + 4 <= size; at += 4) {
    const int value = data[at + 1] | data[at + 2] << 8 | data[at + 3] << 16;
    decoder.Feed(vx::TermInput{(data[at] & 1) != 0, value});
    if (data[at] & 2) {
      decoder.Pause();
      if (decoder.holding_esc()) std::abort();
    }
    while (!decoder.empty()) {
      const int key = decoder.Pop();
      if (key < 0 || key > 255) std::abort();
    }
  }
  return 0;
}
