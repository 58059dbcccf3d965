#include "console/box_drawing.h"

#include <string>

namespace vx {
namespace {

std::string FrameRow(char left, char fill, char right, int width) {
  std::string row(1, left);
  row.append(static_cast<size_t>(width), fill);
  row.push_back(right);
  return row;
}

std::string InnerRow(const char* text, int width) {
  std::string inner(text);
  inner.resize(static_cast<size_t>(width), ' ');
  return kBoxVertical + inner + kBoxVertical;
}

}  // namespace

void DrawBox(Console& con, int top, int inner_width, std::initializer_list<const char*> inner,
             int attr) {
  int offset = top;
  con.PutText(offset, FrameRow(kBoxTopLeft, kBoxHorizontal, kBoxTopRight, inner_width).c_str(), attr);
  for (const char* text : inner) {
    offset += 160;
    con.PutText(offset, InnerRow(text, inner_width).c_str(), attr);
  }
  offset += 160;
  con.PutText(offset, FrameRow(kBoxBottomLeft, kBoxHorizontal, kBoxBottomRight, inner_width).c_str(),
              attr);
}

}  // namespace vx
