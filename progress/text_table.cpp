#include "progress/text_table.h"

namespace vx::progress {
namespace {

constexpr const char* kFull = "\u2588";   // █
constexpr const char* kShade = "\u2591";  // ░

int Cells(const std::string& text) {
  int cells = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++cells;
  return cells;
}

}  // namespace

std::string Bar(int done, int of, int width) {
  int full = of > 0 ? static_cast<int>(static_cast<long long>(done) * width / of) : 0;
  if (full == 0 && done > 0 && of > 0) full = 1;
  if (full > width) full = width;
  std::string bar;
  for (int i = 0; i < width; ++i) bar += i < full ? kFull : kShade;
  return bar;
}

std::string Fraction(int done, int of) {
  return of > 0 ? std::to_string(done) + "/" + std::to_string(of) : "-";
}

std::string Percent(int done, int of) {
  return of > 0 ? std::to_string(static_cast<int>(static_cast<long long>(done) * 100 / of)) + "%" : "-";
}

std::string PadRight(const std::string& text, int width) {
  const int cells = Cells(text);
  return cells >= width ? text : text + std::string(width - cells, ' ');
}

std::string PadLeft(const std::string& text, int width) {
  const int cells = Cells(text);
  return cells >= width ? text : std::string(width - cells, ' ') + text;
}

std::string TestTitle(const std::string& name) {
  if (name == "HARDWARE") return "Hardware";
  if (name == "SOFTWARE") return "Software";
  return name;  // "DOS", or a name this version does not know
}

}  // namespace vx::progress
