#include "tools/vxlesson/lint_boxes.h"

#include <cstdint>
#include <set>
#include <tuple>

namespace vx::vxlesson {

namespace {

// The directions a line character reaches out to, as bits.
enum : uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
constexpr uint8_t kVertical = kUp | kDown, kHorizontal = kLeft | kRight;

struct LineGlyph {
  uint8_t byte;  // code page 437
  uint8_t arms;
};

// Single and double lines alike: the lint checks that lines meet, not their weight.
constexpr LineGlyph kLineGlyphs[] = {
    {0xB3, kUp | kDown},           {0xBA, kUp | kDown},            // │ ║
    {0xC4, kLeft | kRight},        {0xCD, kLeft | kRight},         // ─ ═
    {0xDA, kRight | kDown},        {0xC9, kRight | kDown},         // ┌ ╔
    {0xD6, kRight | kDown},        {0xD5, kRight | kDown},         // ╓ ╒
    {0xBF, kLeft | kDown},         {0xBB, kLeft | kDown},          // ┐ ╗
    {0xB7, kLeft | kDown},         {0xB8, kLeft | kDown},          // ╖ ╕
    {0xC0, kRight | kUp},          {0xC8, kRight | kUp},           // └ ╚
    {0xD3, kRight | kUp},          {0xD4, kRight | kUp},           // ╙ ╘
    {0xD9, kLeft | kUp},           {0xBC, kLeft | kUp},            // ┘ ╝
    {0xBD, kLeft | kUp},           {0xBE, kLeft | kUp},            // ╜ ╛
    {0xC3, kVertical | kRight},    {0xCC, kVertical | kRight},     // ├ ╠
    {0xC6, kVertical | kRight},    {0xC7, kVertical | kRight},     // ╞ ╟
    {0xB4, kVertical | kLeft},     {0xB9, kVertical | kLeft},      // ┤ ╣
    {0xB5, kVertical | kLeft},     {0xB6, kVertical | kLeft},      // ╡ ╢
    {0xC2, kHorizontal | kDown},   {0xCB, kHorizontal | kDown},    // ┬ ╦
    {0xD1, kHorizontal | kDown},   {0xD2, kHorizontal | kDown},    // ╤ ╥
    {0xC1, kHorizontal | kUp},     {0xCA, kHorizontal | kUp},      // ┴ ╩
    {0xCF, kHorizontal | kUp},     {0xD0, kHorizontal | kUp},      // ╧ ╨
    {0xC5, kVertical | kHorizontal}, {0xCE, kVertical | kHorizontal},  // ┼ ╬
    {0xD8, kVertical | kHorizontal}, {0xD7, kVertical | kHorizontal},  // ╪ ╫
};

// Arrow heads end a line: ► is reached from the left, ◄ from the right.
constexpr LineGlyph kArrowHeads[] = {
    {0x10, kLeft},   // ►
    {0x11, kRight},  // ◄
    {0x1E, kDown},   // ▲
    {0x1F, kUp},     // ▼
};

uint8_t ArmsOf(unsigned char b) {
  for (const LineGlyph& g : kLineGlyphs)
    if (g.byte == b) return g.arms;
  for (const LineGlyph& g : kArrowHeads)
    if (g.byte == b) return g.arms;
  return 0;
}

bool IsArrowHead(unsigned char b) {
  for (const LineGlyph& g : kArrowHeads)
    if (g.byte == b) return true;
  return false;
}

bool IsBlank(unsigned char b) { return b == ' ' || b == 0; }

// Shades and blocks draw (a shadow beside a box), they are not text.
bool IsBlock(unsigned char b) { return (b >= 0xB0 && b <= 0xB2) || (b >= 0xDB && b <= 0xDF); }

// Straight lines (│ ─) may end anywhere; corners, tees and crossings need
// every arm met.
bool IsJoint(unsigned char b) {
  const uint8_t arms = ArmsOf(b);
  return arms != 0 && !IsArrowHead(b) && arms != kVertical && arms != kHorizontal;
}

uint8_t Opposite(uint8_t arm) {
  switch (arm) {
    case kUp: return kDown;
    case kDown: return kUp;
    case kLeft: return kRight;
    default: return kLeft;
  }
}

class BoxLint {
 public:
  BoxLint(const PageView& page, LintFindings* findings) : page_(page), findings_(findings) {}

  void Run() {
    for (const ViewRow& row : page_.rows())
      for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) Cell(row.screen_row, c);
  }

 private:
  unsigned char At(int r, int c) const { return page_.At(r, c); }
  bool Has(int r, int c, uint8_t arm) const { return (ArmsOf(At(r, c)) & arm) != 0; }

  void Warn(int r, int c, const std::string& message) {
    const int line = page_.LineOf(r), column = page_.ColumnOf(r, c);
    if (!reported_.insert({line, column, message}).second) return;
    findings_->push_back(LintFinding{page_.page().file, line, column, message});
  }

  void Cell(int r, int c) {
    const unsigned char b = At(r, c);
    const uint8_t arms = ArmsOf(b);
    if (arms == 0) return;
    if (arms & kDown) Below(r, c);
    if (arms & kUp) Above(r, c);
    if (arms & kRight) Beside(r, c, +1, kRight);
    if (arms & kLeft) Beside(r, c, -1, kLeft);
    if ((arms & kVertical) == kVertical && !IsArrowHead(b) && (Has(r - 1, c, kDown) || Has(r + 1, c, kUp))) {
      Touching(r, c, -1);
      Touching(r, c, +1);
    }
  }

  // A line going down from (r, c) into a cell that does not go up.
  void Below(int r, int c) {
    const unsigned char next = At(r + 1, c);
    if (Has(r + 1, c, kUp)) return;
    if (IsBlank(next) && (Has(r + 1, c - 1, kUp) || Has(r + 1, c + 1, kUp))) {
      const int shifted = Has(r + 1, c - 1, kUp) ? c - 1 : c + 1;
      Warn(r + 1, shifted,
           std::string("box edge out of line: it continues one column to the ") +
               (shifted < c ? "left" : "right") + " of the line above");
      return;
    }
    // Inside a box (a border stands further left on the row) a line that
    // resumes below is a border; elsewhere it is a label set on a line.
    if (Has(r + 2, c, kUp) && ArmsOf(next) == 0 && BorderLeftOf(r + 1, c)) {
      Warn(r + 1, c, IsBlank(next) ? "gap in a box border" : "text overwrites a box border");
      return;
    }
    if (ArmsOf(next) != 0 && !IsArrowHead(next)) {
      Warn(r + 1, c, "a line meets this one from above without a joint (such as ┬ ┴ ┼)");
      return;
    }
    if (IsBlank(next) && IsJoint(At(r, c)) && !EndsInArrow(r, c))
      Warn(r, c, "box corner has nothing below it to join");
  }

  // A line going up from (r, c) into a cell that does not go down.
  void Above(int r, int c) {
    const unsigned char prev = At(r - 1, c);
    if (Has(r - 1, c, kDown)) return;
    if (IsBlank(prev)) {
      // An edge one column off is reported from the row above.
      if (Has(r - 1, c - 1, kDown) || Has(r - 1, c + 1, kDown)) return;
      if (IsJoint(At(r, c)) && !EndsInArrow(r, c)) Warn(r, c, "box corner has nothing above it to join");
      return;
    }
    if (ArmsOf(prev) != 0 && !IsArrowHead(prev))
      Warn(r, c, "a line meets this one from below without a joint (such as ┬ ┴ ┼)");
  }

  void Beside(int r, int c, int step, uint8_t arm) {
    const unsigned char next = At(r, c + step);
    if (Has(r, c + step, Opposite(arm))) return;
    if (IsBlank(next)) {
      if (IsJoint(At(r, c)) && !EndsInArrow(r, c))
        Warn(r, c, std::string("box corner has nothing to its ") + (step > 0 ? "right" : "left") +
                       " to join");
      return;
    }
    if (ArmsOf(next) != 0 && !IsArrowHead(next))
      Warn(r, c + step, "a line meets this one from the side without a joint (such as ├ ┤ ┼)");
  }

  // Text right against a vertical border, with no blank between.
  void Touching(int r, int c, int step) {
    const unsigned char next = At(r, c + step);
    if (IsBlank(next) || ArmsOf(next) != 0 || IsBlock(next)) return;
    Warn(r, c + step, "text touches a box border: leave a blank between them");
  }

  bool BorderLeftOf(int r, int c) const {
    for (int left = 0; left < c; ++left)
      if ((ArmsOf(At(r, left)) & kVertical) == kVertical) return true;
    return false;
  }

  // Whether a corner is the tail of an arrow such as ◄─┘ (the Enter key):
  // one of its arms runs straight to an arrow head.
  bool EndsInArrow(int r, int c) const {
    const uint8_t arms = ArmsOf(At(r, c));
    struct Way { uint8_t arm; int dr, dc; };
    constexpr Way kWays[] = {{kUp, -1, 0}, {kDown, 1, 0}, {kLeft, 0, -1}, {kRight, 0, 1}};
    for (const Way& w : kWays) {
      if (!(arms & w.arm)) continue;
      const uint8_t straight = (w.dr != 0) ? kVertical : kHorizontal;
      int rr = r + w.dr, cc = c + w.dc;
      while (ArmsOf(At(rr, cc)) == straight) rr += w.dr, cc += w.dc;
      if (IsArrowHead(At(rr, cc)) && Has(rr, cc, Opposite(w.arm))) return true;
    }
    return false;
  }

  const PageView& page_;
  LintFindings* findings_;
  std::set<std::tuple<int, int, std::string>> reported_;
};

}  // namespace

void LintBoxes(const PageView& page, LintFindings* findings) { BoxLint(page, findings).Run(); }

}  // namespace vx::vxlesson
