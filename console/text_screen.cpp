#include "console/text_screen.h"

#include <cstring>

namespace vx {
namespace {

int ZeroTerminatedLength(const void* source) {
  return source ? static_cast<int>(std::strlen(static_cast<const char*>(source))) : 0;
}

}  // namespace

TextScreen::TextScreen() {
  for (int i = 0; i < kScreenBytes; i += 2) {
    bytes_[i] = ' ';
    bytes_[i + 1] = 7;
  }
}

void TextScreen::Block(const void* source, int offset, uint16_t op, uint16_t count,
                       int attribute) {
  const auto* src = static_cast<const uint8_t*>(source);
  if (offset < 0 || offset >= kScreenBytes) return;
  const uint8_t attr = static_cast<uint8_t>(attribute & 0xFF);
  int cells = 0;
  switch (op) {
    case kPutChars: case kPutText: cells = ZeroTerminatedLength(source); break;
    case kPutCharsCount: case kPutTextCount: case kPutAttr: cells = count; break;
    case kSaveBlock: case kRestoreBlock: cells = count / 2; break;  // whole cells only
    case kRetraceWaitOn: if (!monochrome_) retrace_wait_ = true; return;
    case kRetraceWaitOff: retrace_wait_ = false; return;
    default: return;
  }
  const int room = (kScreenBytes - (offset & ~1)) / 2;
  if (cells > room) cells = room;
  if (cells <= 0) return;
  uint8_t* cell = bytes_ + (offset & ~1);
  switch (op) {
    case kPutChars: case kPutCharsCount:
      if (!src) return;
      for (int i = 0; i < cells; ++i) cell[2 * i] = src[i];
      break;
    case kPutText: case kPutTextCount:
      if (!src) return;
      for (int i = 0; i < cells; ++i) { cell[2 * i] = src[i]; cell[2 * i + 1] = attr; }
      break;
    case kPutAttr:
      for (int i = 0; i < cells; ++i) cell[2 * i + 1] = attr;
      break;
    case kRestoreBlock:
      if (src) std::memcpy(cell, src, static_cast<size_t>(cells) * 2);
      break;
    case kSaveBlock:
      // The source is the caller's buffer being filled.
      if (source) std::memcpy(const_cast<void*>(source), cell, static_cast<size_t>(cells) * 2);
      break;
    default: break;
  }
}

void TextScreen::SaveBlock(void* buffer, int offset, uint16_t bytes) {
  Block(buffer, offset, kSaveBlock, bytes, 0);
}

int TextScreen::DetectMonochrome() {
  if (monochrome_) return 1;
  Block(nullptr, 0, kRetraceWaitOn, 0, 0);
  return 0;
}

}  // namespace vx
