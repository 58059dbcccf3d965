#pragma once
// The 80 x 25 grid of character and attribute bytes: the one picture of the
// screen. Everything the tutor shows passes through Block().
#include <cstdint>

namespace vx {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kRowBytes = kColumns * 2;                // 160: a character and an attribute a cell
constexpr int kScreenBytes = kRows * kRowBytes;  // 4000

constexpr int Offset(int row, int column) { return row * kRowBytes + column * 2; }

enum ScreenOp : uint16_t {
  kPutCharsCount = 0,
  kPutTextCount = 1,
  kRestoreBlock = 2,
  kSaveBlock = 3,
  kRetraceWaitOn = 4,
  kRetraceWaitOff = 5,
  kPutAttr = 6,
  kPutChars = 10,
  kPutText = 11,
};

class TextScreen {
 public:
  TextScreen();

  // The block operation. `source` is read or written depending on the code;
  // nothing outside the grid is ever touched.
  void Block(const void* source, int offset, uint16_t op, uint16_t count, int attribute);
  void SaveBlock(void* buffer, int offset, uint16_t bytes);

  // True while the display memory is the monochrome adapter's.
  bool monochrome() const { return monochrome_; }
  void set_monochrome(bool mono) { monochrome_ = mono; }
  bool retrace_wait() const { return retrace_wait_; }

  // 1 on a monochrome adapter; otherwise switches the retrace wait on, 0.
  int DetectMonochrome();

  uint8_t Char(int row, int column) const { return bytes_[Offset(row, column)]; }
  uint8_t Attr(int row, int column) const { return bytes_[Offset(row, column) + 1]; }
  const uint8_t* bytes() const { return bytes_; }
  uint8_t* mutable_bytes() { return bytes_; }

 private:
  uint8_t bytes_[kScreenBytes];
  bool monochrome_ = false;
  bool retrace_wait_ = false;
};

}  // namespace vx
