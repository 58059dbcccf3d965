#pragma once
// The single-line frame shared by every question and notice box: a top frame
// row, inner rows with a vertical line on each side, a bottom frame row, all
// written with PutText in one colour, one row under the other.
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"

namespace vx {

// Code page 437 box characters.
constexpr char kBoxTopLeft = '\xDA';
constexpr char kBoxTopRight = '\xBF';
constexpr char kBoxBottomLeft = '\xC0';
constexpr char kBoxBottomRight = '\xD9';
constexpr char kBoxHorizontal = '\xC4';
constexpr char kBoxVertical = '\xB3';

// The notice boxes ("Error writing ...", a missing file): columns 24 to 55
// from row 13.
constexpr int kNoticeRow = 13;
constexpr int kNoticeColumn = 24;
constexpr int kNoticeInnerWidth = 30;

// Draws the box whose top-left corner is at screen offset `top`. Each inner
// text is exactly `inner_width` characters (shorter texts are padded with
// blanks, longer ones cut, so the frame always closes).
void DrawBox(Console& con, int top, int inner_width, std::initializer_list<const char*> inner,
             int attr);
void DrawBox(Console& con, int top, int inner_width, const std::vector<std::string>& inner, int attr);

}  // namespace vx
