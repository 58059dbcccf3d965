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

const char* Text(const char* text) { return text; }
const char* Text(const std::string& text) { return text.c_str(); }

template <class Lines>
void DrawBoxRows(Console& con, int top, int inner_width, const Lines& inner, int attr) {
  int offset = top;
  con.PutText(offset, FrameRow(kBoxTopLeft, kBoxHorizontal, kBoxTopRight, inner_width).c_str(), attr);
  for (const auto& text : inner) {
    offset += kRowBytes;
    con.PutText(offset, InnerRow(Text(text), inner_width).c_str(), attr);
  }
  offset += kRowBytes;
  con.PutText(offset, FrameRow(kBoxBottomLeft, kBoxHorizontal, kBoxBottomRight, inner_width).c_str(),
              attr);
}

}  // namespace

void DrawBox(Console& con, int top, int inner_width, std::initializer_list<const char*> inner,
             int attr) {
  DrawBoxRows(con, top, inner_width, inner, attr);
}

void DrawBox(Console& con, int top, int inner_width, const std::vector<std::string>& inner, int attr) {
  DrawBoxRows(con, top, inner_width, inner, attr);
}

}  // namespace vx
