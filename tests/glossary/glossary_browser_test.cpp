#include "glossary/glossary_browser.h"

#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "glossary/glossary_terms.h"
#include "tests/glossary/glossary_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::GlossaryTutor;
using testing::RowAttrs;
using testing::RowText;
using testing::RunUntilScriptEnds;

TEST(BrowseGlossary, OpeningWindow) {
  GlossaryTutor g;
  testing::FillScreen(g.h.con);
  RunUntilScriptEnds([&] { BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files); });
  const TextScreen& s = g.h.con.screen();
  const auto legend = testing::SchemeLegend(g.h.tutor.colors);

  EXPECT_EQ(RowText(s, 2), std::string(80, '.'));
  EXPECT_EQ(RowText(s, 3), "┌─────Glossary Selection──────┬────────────────Item Description───────────────┐.");
  EXPECT_EQ(RowText(s, 4), "│ ABORT                       │                                               │.");
  EXPECT_EQ(RowText(s, 5), "│ A/B SWITCH BOX              │                                               │.");
  EXPECT_EQ(RowText(s, 17), "│ ASYNCHRONOUS COMMUNICATION  │                                               │.");
  EXPECT_EQ(RowText(s, 20), "│ BAT                         │                                               │.");
  EXPECT_EQ(RowText(s, 21), "└─────────────────────────────┴───────────────────────────────────────────────┘.");
  EXPECT_EQ(RowText(s, 22), std::string(80, '.'));
  EXPECT_EQ(RowAttrs(s, 3, legend), std::string(79, 'g') + "?");
  EXPECT_EQ(RowAttrs(s, 4, legend), "g" + std::string(29, 'c') + std::string(49, 'g') + "?");
  EXPECT_EQ(RowAttrs(s, 5, legend), std::string(79, 'g') + "?");
  EXPECT_EQ(RowAttrs(s, 22, legend), std::string(80, '?'));

  Console fresh_con(g.h.platform);
  DrawGlossaryHelp(fresh_con, g.h.tutor.colors);
  EXPECT_EQ(testing::RowBytes(s, 23, 24), testing::RowBytes(fresh_con.screen(), 23, 24));
}

// Key sequences against where the list and the bar end up. Enter after the
// keys shows the selected term's definition ("TERM n"), which proves the
// selected index apart from what the screen shows.
TEST(BrowseGlossary, ListMovement) {
  using namespace key;
  const std::vector<int> to_bottom(20, kPgDn);
  auto then = [](std::vector<int> keys, std::initializer_list<int> more) {
    keys.insert(keys.end(), more);
    return keys;
  };
  const struct Case {
    const char* name;
    std::vector<int> keys;
    int top;
    int bar_row;
  } cases[] = {
      {"opening", {}, 0, 0},
      {"Up at the top", {kUp}, 0, 0},
      {"PgUp at the top", {kPgUp}, 0, 0},
      {"Down", {kDown, kDown}, 0, 2},
      {"Down then Up", {kDown, kDown, kUp}, 0, 1},
      {"PgDn carries the bar to the edge", {kPgDn}, 0, 16},
      {"second PgDn scrolls 16", {kPgDn, kPgDn}, 16, 16},
      {"Down at the bar's edge scrolls one", {kPgDn, kDown}, 1, 16},
      {"Up at the top row scrolls back", {kPgDn, kPgDn, kPgUp, kUp}, 15, 0},
      {"PgUp from bar row 5 with top 20",
       then({kPgDn, kPgDn, kDown, kDown, kDown, kDown}, {kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kPgUp}),
       9, 0},
      {"bottom of the table", to_bottom, 249, 16},
      {"Down and PgDn at the bottom", then(to_bottom, {kDown, kPgDn}), 249, 16},
      {"Up from the bottom", then(to_bottom, {kUp}), 249, 15},
      {"other keys ignored", {kF1, kF10, 'A', kRight, kLeft, kHome, kEnd, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlossaryTutor g;
    for (int k : c.keys) g.h.platform.PushKey(k);
    g.h.platform.PushKey(kEnter);
    RunUntilScriptEnds([&] { BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files); });
    const TextScreen& s = g.h.con.screen();
    const auto legend = testing::SchemeLegend(g.h.tutor.colors);
    for (int r = 0; r < 17; ++r) {
      EXPECT_EQ(RowText(s, 4 + r, 2, 29), GlossaryTerms[c.top + r]) << "list row " << r;
      EXPECT_EQ(RowAttrs(s, 4 + r, legend, 1, 30), std::string(29, r == c.bar_row ? 'c' : 'g'))
          << "list row " << r;
    }
    const std::string shown = "TERM " + std::to_string(c.top + c.bar_row);
    EXPECT_EQ(RowText(s, 4, 32, 32 + 10), testing::Padded(shown, 10));
  }
}

TEST(BrowseGlossary, EscGivesBackRowsThreeToTwentyTwoCellForCell) {
  GlossaryTutor g;
  testing::FillPattern(g.h.con);
  const std::string before = testing::RowBytes(g.h.con.screen(), 0, 22);
  g.h.platform.PushKeys({key::kPgDn, key::kEnter, key::kPgDn, key::kDown, key::kEnter, key::kEsc});
  BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files);
  EXPECT_EQ(testing::RowBytes(g.h.con.screen(), 0, 22), before);
  // Rows 23 and 24 keep the glossary's help line for the caller to redraw.
  Console fresh_con(g.h.platform);
  DrawGlossaryHelp(fresh_con, g.h.tutor.colors);
  EXPECT_EQ(testing::RowBytes(g.h.con.screen(), 23, 24), testing::RowBytes(fresh_con.screen(), 23, 24));
}

TEST(BrowseGlossary, EveryOpeningStartsAfreshInTheCurrentColours) {
  GlossaryTutor g;
  g.h.platform.PushKeys({key::kPgDn, key::kEnter, key::kEsc});
  BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files);
  g.h.tutor.colors.glossary = 0x1E;
  g.h.tutor.colors.cursor = 0x4F;
  RunUntilScriptEnds([&] { BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files); });
  const TextScreen& s = g.h.con.screen();
  const auto legend = testing::SchemeLegend(g.h.tutor.colors);
  EXPECT_EQ(RowAttrs(s, 3, legend, 0, 79), std::string(79, 'g'));
  EXPECT_EQ(RowAttrs(s, 4, legend, 0, 79), "g" + std::string(29, 'c') + std::string(49, 'g'));
  EXPECT_EQ(RowAttrs(s, 20, legend, 0, 79), std::string(79, 'g'));
  EXPECT_EQ(RowText(s, 4, 2, 29), GlossaryTerms[0]);
  EXPECT_EQ(RowText(s, 4, 31, 78), std::string(47, ' ')) << "right pane starts empty";
}

}  // namespace
}  // namespace vx
