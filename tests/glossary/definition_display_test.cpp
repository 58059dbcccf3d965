#include "glossary/definition_display.h"

#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "glossary/glossary_browser.h"
#include "glossary/glossary_window.h"
#include "lesson/page_renderer.h"
#include "lesson/topic_navigation.h"
#include "tests/glossary/glossary_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using testing::GlossaryTutor;
using testing::Padded;
using testing::RowText;

// Columns 30 to 78 of a pane row: the list's right edge, the blanked column
// 31, 46 cells of text and the frame's right edge.
std::string PaneRow(const std::string& utf8) {
  size_t glyphs = 0;
  for (unsigned char c : utf8) glyphs += (c & 0xC0) != 0x80;
  return "│ " + utf8 + std::string(46 - glyphs, ' ') + "│";
}

// Definition records against the pane rows they show (rows 4 on; the rest blank).
TEST(ShowDefinition, RecordsInThePane) {
  const std::string long_line(60, 'a');
  std::string tall;
  for (int i = 1; i <= 20; ++i) tall.append("L").append(std::to_string(i)).append("\n");
  std::vector<std::string> tall_rows;
  for (int i = 1; i <= 17; ++i) tall_rows.push_back(std::string("L").append(std::to_string(i)));

  const struct Case {
    const char* name;
    std::string record;
    std::vector<std::string> rows;
  } cases[] = {
      {"lines from row 4, column 32", "xxFirst line\nSecond line\n\xEB", {"First line", "Second line"}},
      {"two line ends leave a blank row", "xxA\n\nB\n\xEB", {"A", "", "B"}},
      {"unterminated last line dropped", "xxA\nB\xEB", {"A"}},
      {"colour, line and mark bytes are plain glyphs", "xx\xF0 \xF6 \xF7 # \xF2\n\xEB", {"≡ ÷ ≈ # ≥"}},
      {"fragments and a run of blanks", std::string("xx\xA2\xA1") + "cat\xED\x83" + "x\n\xEB", {"the cat  x"}},
      {"end of the file ends the record", "xxA\nB\n", {"A", "B"}},
      {"byte 26 ends the data", "xxA\n\x1A" "B\n\xEB", {"A"}},
      {"over-long line cut at the frame", "xx" + long_line + "\n\xEB", {std::string(46, 'a')}},
      {"over-tall definition cut at row 20", "xx" + tall + "\xEB", tall_rows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlossaryTutor g({c.record});
    DrawGlossaryFrame(g.h.tutor.con, g.h.tutor.colors);
    ShowDefinition(g.h.con, g.h.tutor.colors, g.h.tutor.files, 0);
    const TextScreen& s = g.h.con.screen();
    for (int row = 4; row <= 20; ++row) {
      const size_t i = static_cast<size_t>(row - 4);
      EXPECT_EQ(RowText(s, row, 30, 79), PaneRow(i < c.rows.size() ? c.rows[i] : "")) << "row " << row;
      EXPECT_EQ(testing::RowAttrs(s, row, testing::SchemeLegend(g.h.tutor.colors), 30, 79),
                std::string(49, 'g'));
    }
    EXPECT_EQ(RowText(s, 21, 0, 79),
              "└─────────────────────────────┴───────────────────────────────────────────────┘");
  }
}

TEST(ShowDefinition, AShortDefinitionAfterALongOneLeavesNoTrace) {
  GlossaryTutor g({"xxA long first line of text\nand a second one\nand a third\n\xEB", "xxShort\n\xEB"});
  g.h.platform.PushKeys({key::kEnter, key::kDown, key::kEnter});
  testing::RunUntilScriptEnds([&] { BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files); });
  const TextScreen& s = g.h.con.screen();
  EXPECT_EQ(RowText(s, 4, 30, 79), PaneRow("Short"));
  EXPECT_EQ(RowText(s, 5, 30, 79), PaneRow(""));
  EXPECT_EQ(RowText(s, 6, 30, 79), PaneRow(""));
}

TEST(ShowDefinition, AFullWidthLineIsClearedToo) {
  // A line of 46 characters reaches column 77, next to the frame.
  GlossaryTutor g({"xx" + std::string(46, 'w') + "\n\xEB", "xxShort\n\xEB"});
  g.h.platform.PushKeys({key::kEnter, key::kDown, key::kEnter});
  testing::RunUntilScriptEnds([&] { BrowseGlossary(g.h.con, g.h.tutor.colors, g.h.tutor.files); });
  EXPECT_EQ(RowText(g.h.con.screen(), 4, 30, 79), PaneRow("Short"));
}

TEST(ShowDefinition, PutsTheReadPositionBackExactly) {
  GlossaryTutor g({"xxSome text\nmore\n\xEB", "0123456789abcdef"});
  const int32_t mid = g.lesson.offset(1) + 5;
  ASSERT_TRUE(g.h.tutor.files.lesson.Seek(mid));
  ShowDefinition(g.h.con, g.h.tutor.colors, g.h.tutor.files, 0);
  EXPECT_EQ(g.h.tutor.files.lesson.Tell(), mid);
  EXPECT_EQ(g.h.tutor.files.lesson.Get(), '5');
  EXPECT_EQ(g.h.tutor.files.lesson.Get(), '6');
}

// A topic of three pages followed by the definitions: F1, two definitions and
// Esc on page 1, then PgDn, must show what PgDn alone shows.
TEST(ShowDefinition, PagingAfterTheGlossaryIsAsWithoutIt) {
  const std::vector<std::string> file = {
      "160 320\nPage one\n\xEB", "\n160 320\nPage two\n\xEB", "\n160 320\nPage three\n\xEB",
      "xxFirst definition\n\xEB", "xxSecond definition\n\xEB"};
  auto run = [&](std::initializer_list<int> keys) {
    auto g = std::make_unique<GlossaryTutor>(file);
    g->lesson.Install(g->h.tutor, 1, 0, 0, 3);
    g->h.tutor.files.tables.glossary_offsets[0] = g->lesson.offset(3);
    g->h.tutor.files.tables.glossary_offsets[1] = g->lesson.offset(4);
    g->h.platform.PushKeys(keys);
    testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(g->h.tutor), 1, 0); });
    return g;
  };
  using namespace key;
  const auto plain = run({kPgDn});
  const auto with_glossary = run({kF1, kEnter, kDown, kEnter, kEsc, kPgDn});
  ASSERT_EQ(RowText(plain->h.con.screen(), 3), Padded("Page two"));
  EXPECT_EQ(testing::ScreenText(with_glossary->h.con.screen()), testing::ScreenText(plain->h.con.screen()));
  EXPECT_EQ(with_glossary->h.tutor.topic.current_page, 2);
  EXPECT_EQ(with_glossary->h.tutor.topic.page_history[2], plain->h.tutor.topic.page_history[2]);
  EXPECT_EQ(with_glossary->h.tutor.files.lesson.Tell(), plain->h.tutor.files.lesson.Tell());
}

}  // namespace
}  // namespace vx
