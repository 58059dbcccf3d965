#include "console/frame_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "console/terminal_caps.h"
#include "tests/support/terminal_model.h"

namespace vx {
namespace {

using testing::LeastBytes;
using testing::ModelPen;
using testing::PenOfAttribute;
using testing::TerminalModel;

TerminalCaps CapsOf(const char* term) {
  EXPECT_TRUE(SetUpNamedTerminfo(term)) << term;
  TerminalCaps caps = LoadTerminalCaps();
  ReleaseTerminfo();
  return caps;
}

// A blank shows only its background (and reverse or underline, which paint
// it); any other cell its whole pen.
bool SameLook(const testing::ModelCell& cell, const ModelPen& wanted) {
  const bool plain_blank = cell.glyph == " " && !wanted.reverse && !wanted.underline;
  if (!plain_blank) return cell.pen == wanted;
  return !cell.pen.reverse && !cell.pen.underline && cell.pen.background == wanted.background;
}

// A grid, a terminal model and an encoder, all of one size.
struct Rig {
  Rig(TerminalColors mode, int height = kRows, int width = kColumns, const char* term = "xterm-256color")
      : Rig(CapsOf(term), mode, height, width) {}
  Rig(const TerminalCaps& terminal, TerminalColors mode, int height = kRows, int width = kColumns)
      : caps(terminal), encoder(caps, mode, true), model(height, width, caps.bce), colors(mode), rows(height),
        columns(width) {
    std::memset(grid, 0, sizeof grid);
    for (int i = 0; i < kScreenBytes; i += 2) {
      grid[i] = ' ';
      grid[i + 1] = 7;
    }
    model.Feed(encoder.Start());
  }

  std::string Send() {
    Frame frame;
    frame.cells = grid;
    frame.cursor = cursor;
    frame.border = border;
    frame.rows = rows;
    frame.columns = columns;
    frame.place = PlaceGrid(rows, columns, grid);
    const std::string bytes = encoder.Encode(frame);
    model.Feed(bytes);
    return bytes;
  }

  // Every grid cell where the placement puts it, with its glyph and pen.
  void ExpectModelShowsGrid(const std::string& why) {
    ASSERT_EQ(model.error(), "") << why;
    const GridPlacement place = PlaceGrid(rows, columns, grid);
    ASSERT_TRUE(place.fits);
    for (int r = 0; r < kRows; ++r) {
      if (r == place.hidden_row) continue;
      const int tr = place.top + r - (place.hidden_row >= 0 && r > place.hidden_row ? 1 : 0);
      for (int c = 0; c < kColumns; ++c) {
        const uint8_t ch = grid[Offset(r, c)], attr = grid[Offset(r, c) + 1];
        const CellStyle style = StyleOfAttribute(attr, colors);
        const auto& cell = model.at(tr, place.left + c);
        ASSERT_EQ(cell.glyph, style.invisible ? " " : GlyphOf(ch, true)) << why << " row " << r << " column " << c;
        ASSERT_TRUE(SameLook(cell, PenOfAttribute(attr, colors)))
            << why << " row " << r << " column " << c << " attribute " << int(attr);
      }
    }
    // vt100 and ansi cannot hide the cursor.
    if (!caps.civis.empty()) {
      ASSERT_EQ(model.cursor_visible(), cursor.visible) << why;
    }
    if (cursor.visible) {
      EXPECT_EQ(model.row(), place.top + cursor.row) << why;
      EXPECT_EQ(model.column(), place.left + cursor.column) << why;
    }
  }

  void Put(int row, int column, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size() && column + static_cast<int>(i) < kColumns; ++i) {
      grid[Offset(row, column + static_cast<int>(i))] = static_cast<uint8_t>(text[i]);
      grid[Offset(row, column + static_cast<int>(i)) + 1] = attr;
    }
  }

  uint8_t grid[kScreenBytes];
  CursorState cursor;
  int border = 16;
  TerminalCaps caps;
  FrameEncoder encoder;
  TerminalModel model;
  TerminalColors colors;
  int rows, columns;
};

// Random pictures of the kind the tutor draws: text runs, attribute
// changes, whole screens, the cursor; after each frame the terminal shows
// the grid exactly. With 16, 256 and 24-bit colours each frame takes at most
// 1.05 times the least bytes plus 16. (With 8 colours or the monochrome
// imitation, switching bold or underline off costs a few bytes more than the
// 8 that the least counts per change; and so does blinking, which the random
// attributes leave out for the budget.)
TEST(FrameEncoder, EveryFrameShowsTheGridExactlyWithinTheByteBudget) {
  for (TerminalColors colors : {TerminalColors::kMonochrome, TerminalColors::kEight, TerminalColors::kSixteen,
                                TerminalColors::kPalette256, TerminalColors::kDirect}) {
    SCOPED_TRACE(static_cast<int>(colors));
    Rig rig(colors);
    const bool budget = colors != TerminalColors::kMonochrome && colors != TerminalColors::kEight;
    std::mt19937 random(1234);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto attribute = [&] { return static_cast<uint8_t>(pick(budget ? 128 : 256)); };
    for (int step = 0; step < 300; ++step) {
      uint8_t before[kScreenBytes];
      std::memcpy(before, rig.grid, kScreenBytes);
      const bool first = step == 0;
      switch (pick(5)) {
        case 0:  // a few characters, as typed
          rig.Put(pick(25), pick(80), std::string(1 + pick(3), static_cast<char>('A' + pick(26))), 0x70);
          break;
        case 1: {  // a bar moving: attributes only
          const int row = 3 + pick(18);
          const uint8_t bar = attribute();
          for (int c = 20; c < 50; ++c) rig.grid[Offset(row, c) + 1] = bar;
          break;
        }
        case 2:  // a whole new screen of random cells
          for (int i = 0; i < kScreenBytes; i += 2) {
            rig.grid[i] = static_cast<uint8_t>(pick(256));
            rig.grid[i + 1] = attribute();
          }
          break;
        case 3:  // scattered single cells
          for (int k = 0; k < 10; ++k) {
            const int at = Offset(pick(25), pick(80));
            rig.grid[at] = static_cast<uint8_t>(pick(256));
            rig.grid[at + 1] = attribute();
          }
          break;
        default:  // the cursor shown or hidden and moved
          rig.cursor.visible = pick(2) == 1;
          rig.cursor.row = pick(25);
          rig.cursor.column = pick(80);
          break;
      }
      const bool was_visible = rig.model.cursor_visible();
      const std::string bytes = rig.Send();
      rig.ExpectModelShowsGrid("step " + std::to_string(step));
      const size_t least = first ? testing::LeastBytesAfterClear(rig.grid, colors, rig.caps.bce)
                                 : LeastBytes(before, rig.grid, colors);
      // The least counts no cursor: showing it (xterm's cnorm is 12 bytes)
      // comes on top of the 16 bytes that allow for its move.
      const size_t shown = rig.model.cursor_visible() && !was_visible ? std::strlen("\033[?12l\033[?25h") : 0;
      if (budget) {
        EXPECT_LE(bytes.size(), least * 105 / 100 + 16 + shown) << "step " << step;
      }
    }
  }
}

// A screen of the tutor's kind: a blue page with text, a title and a help
// line in other colours. A repaint clears in the page's blue where the
// terminal has back-colour erase and sends only what the clear does not
// show; without it every coloured blank is sent. Either way within 5% of
// the least, in every colour mode.
TEST(FrameEncoder, AFullRepaintSendsOnlyWhatTheClearDoesNotShow) {
  for (const char* term : {"xterm-256color", "putty-256color", "linux", "tmux-256color", "screen"}) {
    for (TerminalColors colors : {TerminalColors::kSixteen, TerminalColors::kPalette256, TerminalColors::kDirect}) {
      SCOPED_TRACE(std::string(term) + " " + std::to_string(static_cast<int>(colors)));
      Rig rig(CapsOf(term), colors);
      for (int i = 0; i < kScreenBytes; i += 2) rig.grid[i + 1] = 0x17;  // white on blue
      rig.Put(0, 0, std::string(80, ' '), 0x70);
      rig.Put(0, 30, "VX TUTOR", 0x70);
      for (int row = 3; row < 20; row += 2) rig.Put(row, 4, "Some text of a lesson page, in a line.", 0x1F);
      rig.Put(24, 0, std::string(80, 'H'), 0x0F);
      rig.Send();
      rig.encoder.Invalidate();  // after a resize or a child
      const std::string bytes = rig.Send();
      rig.ExpectModelShowsGrid("repaint");
      const size_t least = testing::LeastBytesAfterClear(rig.grid, colors, rig.caps.bce);
      EXPECT_LE(bytes.size(), least * 105 / 100 + 16);
      // Exactly one clear, and no blank pass.
      EXPECT_EQ(bytes.find(rig.caps.clear), bytes.rfind(rig.caps.clear));
      const size_t blanks = std::count(bytes.begin(), bytes.end(), ' ');
      if (rig.caps.bce) {
        EXPECT_LT(blanks, 200u) << "the blue blanks are the clear's";
      } else {
        EXPECT_GT(blanks, 1500u) << "the terminal's own background is not blue";
      }
    }
  }
}

TEST(FrameEncoder, OnlyWhatChangedIsSentAndNothingEndsTheFrame) {
  Rig rig(TerminalColors::kSixteen);
  rig.Put(2, 10, "ab", 0x70);
  rig.Put(20, 10, "other colours", 0x1F);
  rig.Send();
  EXPECT_EQ(rig.Send(), "") << "an unchanged frame sends nothing";
  // Typing in a field: the cursor moves on with the character, so once the
  // field's colour is set a typed character is that one byte, no colours
  // again, no reset at the end.
  rig.cursor.visible = true;
  rig.cursor.row = 2;
  rig.cursor.column = 12;
  rig.Send();
  rig.Put(2, 12, "c", 0x70);
  rig.cursor.column = 13;
  EXPECT_EQ(rig.Send(), "\033[30;47mc");
  rig.Put(2, 13, "d", 0x70);
  rig.cursor.column = 14;
  EXPECT_EQ(rig.Send(), "d");
  rig.ExpectModelShowsGrid("typed");
}

TEST(FrameEncoder, ShortGapsAreResentAndLongOnesJumped) {
  Rig rig(TerminalColors::kSixteen);
  rig.Put(0, 0, "t", 7);  // the pen is the one of the cells to come
  rig.Send();
  rig.Put(5, 0, "x", 7);
  rig.Put(5, 4, "y", 7);   // gap of 3: resent
  rig.Put(5, 20, "z", 7);  // gap of 15: a move
  EXPECT_EQ(rig.Send(), "\033[6;1Hx   y\033[6;21Hz");
}

TEST(FrameEncoder, TwentyFourRowsLeaveOutTheRuleAboveTheHelpLine) {
  Rig rig(TerminalColors::kSixteen, 24);
  rig.Put(22, 0, "last page row", 7);
  rig.Put(23, 0, std::string(80, '\xC4'), 15);
  rig.Put(24, 0, "help line", 15);
  rig.Send();
  rig.ExpectModelShowsGrid("24 rows");
  EXPECT_EQ(rig.model.at(22, 0).glyph, "l");
  EXPECT_EQ(rig.model.at(23, 0).glyph, "h");
}

TEST(FrameEncoder, ALargerTerminalCentresTheGridInTheBorderColour) {
  for (const char* term : {"xterm-256color", "tmux-256color"}) {  // with and without back-colour erase
    SCOPED_TRACE(term);
    Rig rig(TerminalColors::kSixteen, 29, 90, term);
    rig.border = 17;  // blue
    rig.Put(0, 0, "title", 15);
    rig.Send();
    rig.ExpectModelShowsGrid("larger");
    for (auto [r, c] : {std::pair{0, 0}, {1, 89}, {2, 4}, {2, 85}, {27, 0}, {28, 45}})
      EXPECT_EQ(rig.model.at(r, c).pen.background, 4) << r << "," << c;
    EXPECT_EQ(rig.model.at(2, 5).glyph, "t");
    rig.border = 20;  // red: only the surround is sent again
    const std::string bytes = rig.Send();
    EXPECT_EQ(rig.model.at(0, 0).pen.background, 1);
    EXPECT_EQ(rig.model.at(2, 5).glyph, "t");
    EXPECT_EQ(bytes.find("title"), std::string::npos);
  }
}

// The terminals the tutor is tested on, each with the colours it would get:
// a random run of frames, a repaint and the size notice all replay exactly,
// and no padding mark ("$<5>" of vt100) reaches the terminal.
constexpr const char* kTestedTerminals[] = {"vt100", "vt220", "linux", "ansi", "screen", "xterm",
                                            "xterm-16color", "xterm-256color", "tmux-256color",
                                            "rxvt-unicode-256color", "putty-256color"};

TEST(FrameEncoder, EachTestedTerminalShowsTheGridWithoutPadding) {
  for (const char* term : kTestedTerminals) {
    SCOPED_TRACE(term);
    const TerminalCaps caps = CapsOf(term);
    ColorFacts facts;
    facts.colors = caps.color_count;
    Rig rig(caps, ChooseColors(facts));
    std::string all = rig.encoder.Start();
    std::mt19937 random(99);
    for (int step = 0; step < 40; ++step) {
      const int row = static_cast<int>(random() % kRows), column = static_cast<int>(random() % 60);
      rig.Put(row, column, "Main Menu", static_cast<uint8_t>(random() % 256));
      rig.cursor.visible = step % 3 == 0;
      rig.cursor.row = row;
      rig.cursor.column = column;
      if (step == 20) rig.encoder.Invalidate();
      all += rig.Send();
      rig.ExpectModelShowsGrid("step " + std::to_string(step));
    }
    all += rig.encoder.EncodeText({"notice"}, 80);
    all += rig.Send();
    rig.ExpectModelShowsGrid("after the notice");
    all += rig.encoder.End();
    EXPECT_EQ(all.find("$<"), std::string::npos);
  }
}

TEST(GridPlacement, WhereTheGridGoesOnEachTerminalSize) {
  uint8_t grid[kScreenBytes];
  for (int i = 0; i < kScreenBytes; i += 2) grid[i] = ' ', grid[i + 1] = 7;
  auto rule = [&] { for (int c = 0; c < 80; ++c) grid[Offset(23, c)] = 196; };
  const struct {
    int rows, columns;
    bool row23_text;
    bool fits;
    int top, left, hidden;
  } cases[] = {
      {25, 80, false, true, 0, 0, -1},   {29, 90, false, true, 2, 5, -1},  {24, 80, false, true, 0, 0, 23},
      {24, 80, true, false, 0, 0, -1},   {24, 100, false, true, 0, 10, 23}, {23, 80, false, false, 0, 0, -1},
      {25, 79, false, false, 0, 0, -1},  {26, 81, false, true, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns) + (c.row23_text ? " text" : ""));
    rule();
    if (c.row23_text) grid[Offset(23, 40)] = 'A';  // a screen writing into the left-out row
    const GridPlacement p = PlaceGrid(c.rows, c.columns, grid);
    EXPECT_EQ(p.fits, c.fits);
    if (!c.fits) continue;
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.hidden_row, c.hidden);
  }
  // A blank row 23 (the exit screen) hides nothing either.
  for (int col = 0; col < 80; ++col) grid[Offset(23, col)] = col % 2 ? ' ' : 0;
  EXPECT_TRUE(PlaceGrid(24, 80, grid).fits);
}

TEST(FrameEncoder, TheSizeNoticeAndBackRepaintsTheGrid) {
  Rig rig(TerminalColors::kSixteen);
  rig.Put(3, 3, "grid", 7);
  rig.Send();
  rig.model.Feed(rig.encoder.EncodeText({"line one", "line two"}, 80));
  EXPECT_EQ(rig.model.at(1, 5).glyph, "t");
  EXPECT_EQ(rig.model.at(3, 3).glyph, " ");
  rig.Send();
  rig.ExpectModelShowsGrid("back from the notice");
}

}  // namespace
}  // namespace vx
