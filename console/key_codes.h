#pragma once
// The key codes: the character code of a key when it gives one, otherwise its
// PC scan code + 128. These values are fixed; terminal input is mapped to them.

namespace vx::key {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kCtrlEnter = 10;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kF1 = 187;
constexpr int kF2 = 188;
constexpr int kF9 = 195;
constexpr int kF10 = 196;
constexpr int kHome = 199;
constexpr int kUp = 200;
constexpr int kPgUp = 201;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kEnd = 207;
constexpr int kDown = 208;
constexpr int kPgDn = 209;
constexpr int kIns = 210;
constexpr int kDel = 211;

}  // namespace vx::key
