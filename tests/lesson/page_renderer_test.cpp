#include "lesson/page_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "tests/lesson/lesson_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using testing::FillScreen;
using testing::LabelRow;
using testing::LessonFixture;
using testing::Padded;
using testing::RowAttrs;
using testing::RowText;

// "<prefix>01\n<prefix>02\n..." up to count.
std::string Lines(const std::string& prefix, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    out += prefix + (i < 10 ? "0" : "") + std::to_string(i) + "\n";
  }
  return out;
}

// Stored offset (CR LF line ends) of `needle` in a page of the fixture.
int32_t StoredOffsetOf(const std::string& page, const std::string& needle) {
  const std::string before = page.substr(0, page.find(needle));
  int32_t n = 0;
  for (char c : before) n += c == '\n' ? 2 : 1;
  return n;
}

class RendererTest : public ::testing::Test {
 protected:
  // One topic of the given pages, shown on a screen full of filler.
  void Load(const std::vector<std::string>& pages) {
    lesson_ = std::make_unique<LessonFixture>(pages);
    lesson_->Install(h_.tutor, 4, 0);
    h_.tutor.topic.topic_pages = static_cast<int16_t>(pages.size());
    FillScreen(h_.con);
  }
  void Render(int page = 0, int16_t limit = kFullScreenLimit, RenderMode mode = RenderMode::kFull) {
    pending_ = RenderPage(TopicOf(h_.tutor), lesson_->offset(page), static_cast<int16_t>(page + 1), limit, mode);
  }
  std::string Row(int r) { return RowText(h_.con.screen(), r); }
  std::string Attrs(int r) { return RowAttrs(h_.con.screen(), r, testing::SchemeLegend(h_.tutor.colors)); }

  testing::HeadlessTutor h_;
  std::unique_ptr<LessonFixture> lesson_;
  std::optional<int> pending_;  // the key the page handed back
};

TEST_F(RendererTest, PageLongerThanTheScreenStopsOnTheFirstByteOfLine23) {
  const std::string page = "160 320\n" + Lines("L", 25) + "\xEB";
  Load({page, "\n160 320\nNEXT\n\xEB"});
  Render();
  EXPECT_EQ(Row(1), std::string(80, '.'));
  EXPECT_EQ(Row(2), Padded(""));  // the empty first row
  EXPECT_EQ(Attrs(2), std::string(80, 't'));
  EXPECT_EQ(Row(3), Padded("L01"));
  EXPECT_EQ(Row(21), Padded("L19"));
  EXPECT_EQ(Row(22), LabelRow("L20", "Page 1 of 2"));
  EXPECT_EQ(Attrs(22), std::string(65, 't') + "????" + std::string(11, 'c'));
  EXPECT_EQ(Row(23), std::string(80, '.'));  // line 21 decoded, not shown
  EXPECT_EQ(h_.tutor.files.lesson.Tell(), StoredOffsetOf(page, "L23") + 1);
}

TEST_F(RendererTest, StartOffsetZeroShowsRowOffset3520ButNot3680) {
  Load({"0 320 \n" + Lines("A", 23) + "\xEB"});
  Render();
  EXPECT_EQ(Row(1), "A01 " + std::string(76, '.'));  // above the cleared area
  EXPECT_EQ(Row(21), Padded("A21"));
  EXPECT_EQ(Row(22), LabelRow("A22", "Page 1 of 1"));
  EXPECT_EQ(Row(23), std::string(80, '.'));
}

TEST_F(RendererTest, BodyOfOnlyTheEndMarkShowsTheClearedArea) {
  Load({"160 320\xEB" "after"});
  Render();
  EXPECT_EQ(Row(1), std::string(80, '.'));
  for (int r = 2; r <= 21; ++r) EXPECT_EQ(Row(r), Padded("")) << r;
  EXPECT_EQ(Row(22), LabelRow("", "Page 1 of 1"));
  EXPECT_EQ(Row(23), std::string(80, '.'));
  EXPECT_EQ(h_.tutor.files.lesson.Tell(), 8);  // just past the end mark
}

TEST_F(RendererTest, ColoursRowMarksAndTheClosingBlank) {
  h_.tutor.colors = ColorScheme{0x07, 0x1F, 0x4E, 0x0E};
  Load({"160 320\n\xF2Title\xF0\n##ab#c\n\xF4#x\ny\n\xF0\xED\x84z\n\xEB"});
  Render();
  EXPECT_EQ(Row(3), Padded("Title"));
  EXPECT_EQ(Attrs(3), "ssssst" + std::string(74, 't'));
  EXPECT_EQ(Row(4), Padded("ab#c"));  // both marks dropped; "#" inside a row is text
  EXPECT_EQ(Row(5), Padded("x"));     // "#" after a colour code is still a mark
  EXPECT_EQ(Attrs(5), "ct" + std::string(78, 't'));
  EXPECT_EQ(Row(6), Padded("y"));  // the colour outlasts the line end
  EXPECT_EQ(Attrs(6), "ct" + std::string(78, 't'));
  EXPECT_EQ(Row(7), Padded("   z"));
}

TEST_F(RendererTest, RunCodeBeforeTheEndMarkTakesItAsItsCountAndThePageGoesOn) {
  Load({"160 320 \nab\xED\xEB\ncd\n\xEB"});
  Render();
  EXPECT_EQ(Row(2), Padded("ab"));  // 106 blanks, cut at the row's end
  EXPECT_EQ(Row(3), Padded("cd"));
}

TEST_F(RendererTest, BaseRenderingStopsAtTheRowStartMarkWithoutALabel) {
  const std::string page = "160 320\nTop\n#Hint\nMore\n\xEB";
  Load({page});
  Render(0, kResumeBaseLimit, RenderMode::kBase);
  EXPECT_EQ(Row(3), Padded("Top"));
  EXPECT_EQ(Row(4), Padded(""));
  EXPECT_EQ(Row(22), Padded("", 65) + std::string(15, '.'));
  EXPECT_EQ(h_.tutor.files.lesson.Tell(), StoredOffsetOf(page, "#") + 1);

  FillScreen(h_.con);
  Render();  // in full the mark is dropped
  EXPECT_EQ(Row(4), Padded("Hint"));
  EXPECT_EQ(Row(5), Padded("More"));
}

TEST_F(RendererTest, ScreenLimitKeepsRowsUpToItAndConsumesTheNextByte) {
  const std::string page = "160 320 \n" + Lines("R", 12) + "\xEB";
  Load({page});
  Render(0, 1280, RenderMode::kBase);
  EXPECT_EQ(Row(2), Padded("R01"));
  EXPECT_EQ(Row(8), Padded("R07"));  // row offset 1280
  EXPECT_EQ(Row(9), Padded(""));
  EXPECT_EQ(h_.tutor.files.lesson.Tell(), StoredOffsetOf(page, "R08") + 1);
}

// A row is put back as a saved block is: cells past the end of a screen row
// go on at column 0 of the next (a row holds at most 80 cells).
TEST_F(RendererTest, RowsThatReachTheEndOfAScreenRowRunOnIntoTheNext) {
  const std::string wide(100, 'a');
  const struct {
    const char* start;
    std::string row2;
    std::string row3;
  } cases[] = {
      {"160", std::string(80, 'a'), Padded("b")},
      {"170", "     " + std::string(75, 'a'), Padded("aaaaab")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Load({std::string(c.start) + " 320 \n" + wide + "\nb\n\xEB"});
    Render();
    EXPECT_EQ(Row(2), c.row2);
    EXPECT_EQ(Row(3), c.row3);
  }
}

TEST_F(RendererTest, ARowStartingNearTheRightEdgeGoesOnAtColumnZero) {
  Load({"300 320 \nWRAPPED ROW TEXT\n\xEB"});
  Render();
  EXPECT_EQ(Row(2), std::string(70, ' ') + "WRAPPED RO");
  EXPECT_EQ(Row(3), Padded("W TEXT"));
  const auto legend = testing::SchemeLegend(h_.tutor.colors);
  EXPECT_EQ(RowAttrs(h_.con.screen(), 3, legend), std::string(80, 't'));
}

TEST_F(RendererTest, ADecodedRowIsCutAtTheEndOfTheGrid) {
  // Drawn straight from a decoded page: a row of 80 cells from row 24,
  // column 70 has room for 10 of them.
  DecodedPage page;
  page.row_count = 1;
  page.rows[0].offset = Offset(24, 70);
  for (int k = 0; k < 80; ++k) page.rows[0].row.Append(static_cast<uint8_t>('A' + k % 26), 0x1E);
  FillScreen(h_.con);
  DrawPageRows(h_.con, page);
  EXPECT_EQ(Row(24), std::string(70, '.') + "ABCDEFGHIJ");
  EXPECT_EQ(Row(23), std::string(80, '.'));
  EXPECT_EQ(Row(0), std::string(80, '.')) << "nothing wraps to the top of the grid";
}

// Pages outside the format never draw outside the page area they name, and
// never stop the tutor.
TEST_F(RendererTest, MalformedPagesAreHarmless) {
  const std::string dots(80, '.');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {"file ends in the header", "160", {{2, Padded("")}, {22, LabelRow("", "Page 1 of 1")}}},
      {"file ends in the header tail", "160 320 ", {{2, Padded("")}, {1, dots}}},
      {"file ends in a question block", "160 320 Q\nX\n",
       {{2, Padded("")}, {22, LabelRow("", "Page 1 of 1")}}},
      {"header without numbers", "Hello\n\xEB", {{2, Padded("Hello")}}},
      {"start offset above the screen", "-320 320 \nA\nB\nC\nD\n\xEB",
       {{0, "B " + dots.substr(2)}, {1, "C " + dots.substr(2)}, {2, Padded("D")}}},
      {"start offset far above the screen", "-100000 320 \nA\nB\n\xEB",
       {{0, dots}, {1, dots}, {2, Padded("")}}},
      {"odd start offset", "161 320 \nA\n\xEB", {{2, Padded("A")}}},
      {"clear offset over the title bar", "160 0 \nA\n\xEB", {{0, dots}, {1, dots}, {2, Padded("A")}}},
      {"clear offset in the label row", "160 3600 \xEB",
       {{22, Padded(std::string(40, '.'), 69) + "Page 1 of 1"}, {23, dots}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load({c.bytes});
    Render();
    for (const auto& [row, text] : c.rows) EXPECT_EQ(Row(row), text) << "row " << row;
  }
}

TEST_F(RendererTest, OffsetsOutsideTheFileShowAnEmptyPage) {
  Load({"160 320\nA\n\xEB"});
  for (const int32_t offset : {-5, 1 << 20}) {
    FillScreen(h_.con);
    RenderPage(TopicOf(h_.tutor), offset, 1, kFullScreenLimit, RenderMode::kFull);
    EXPECT_EQ(Row(2), Padded("")) << offset;
    EXPECT_EQ(Row(22), LabelRow("", "Page 1 of 1")) << offset;
  }
}

TEST_F(RendererTest, PageLabels) {
  const struct {
    int page;
    int pages;
    std::string tail;  // columns 60 to 79 of row 22
    std::string attrs;
  } cases[] = {
      {9, 12, "....... Page 9 of 12", "???????t" + std::string(12, 'c')},
      {10, 12, ".......Page 10 of 12", "???????" + std::string(13, 'c')},
      {99, 120, "..... Page 99 of 120", "?????t" + std::string(14, 'c')},
      {100, 120, ".....Page 100 of 120", "?????" + std::string(15, 'c')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    FillScreen(h_.con);
    DrawPageLabel(h_.con, h_.tutor.colors, c.page, c.pages);
    EXPECT_EQ(RowText(h_.con.screen(), 22, 60), c.tail);
    EXPECT_EQ(RowAttrs(h_.con.screen(), 22, testing::SchemeLegend(h_.tutor.colors), 60), c.attrs);
    EXPECT_EQ(RowText(h_.con.screen(), 22, 0, 60), std::string(60, '.'));
  }
}

TEST_F(RendererTest, ClearPageAreaSpansRowsInScreenOrder) {
  FillScreen(h_.con);
  ClearPageArea(h_.con, h_.tutor.colors, Offset(20, 40));
  EXPECT_EQ(Row(19), std::string(80, '.'));
  EXPECT_EQ(Row(20), std::string(40, '.') + std::string(40, ' '));
  EXPECT_EQ(Row(21), std::string(80, ' '));  // 80 cells from row 20, column 40 on
  // The last stretch starts at row 22, column 40 and stops at the row's end
  // instead of running into the rule on row 23.
  EXPECT_EQ(Row(22), std::string(80, ' '));
  EXPECT_EQ(Row(23), std::string(80, '.'));
}

TEST_F(RendererTest, QuestionPageAsksAfterDrawingAndHandsBackTheLeavingKey) {
  Load({"160 320 Q\nDIR\n& 10 20\nDIR /W\nQuestion?\n\xEB"});
  h_.platform.PushKey(key::kEsc);
  Render();
  EXPECT_EQ(Row(2), Padded("Question?"));
  EXPECT_EQ(Row(22), LabelRow("", "Page 1 of 1"));
  EXPECT_TRUE(pending_.has_value());
  EXPECT_EQ(pending_, key::kEsc);
  EXPECT_EQ(h_.tutor.question.answer_count, 1);
  EXPECT_STREQ(h_.tutor.question.answer_lines[1], "DIR /W\n");
  EXPECT_EQ(h_.tutor.question.answer_row, 10);
  EXPECT_EQ(h_.tutor.question.answer_column, 20);
}

TEST_F(RendererTest, QuestionPageInBaseRenderingStillAsks) {
  Load({"160 320 Q\nDIR\n& 10 20\nDIR\nQuestion?\n\xEB"});
  h_.platform.PushKey(key::kPgUp);
  Render(0, kResumeBaseLimit, RenderMode::kBase);
  EXPECT_EQ(h_.platform.keys_left(), 0u);
  EXPECT_EQ(pending_, key::kPgUp);
  EXPECT_EQ(Row(22), LabelRow("", "Page 1 of 1"));  // drawn by the question step
}

TEST_F(RendererTest, KeyboardPageShowsNoLabel) {
  Load({"160 320 K\n2\n10\n20\nK\nWhich keyboard?\n\xEB"});
  h_.tutor.question.answer_row = 20;
  h_.tutor.question.answer_column = 40;
  h_.platform.PushKey(key::kEnter);  // no choice: on to the next page
  Render();
  EXPECT_EQ(Row(2), Padded("Which keyboard?"));
  // No label of its own, and none left over from the page before.
  EXPECT_EQ(RowText(h_.con.screen(), 22, 65), std::string(15, ' '));
  EXPECT_TRUE(pending_.has_value());
  EXPECT_EQ(pending_, key::kPgDn);
}

TEST_F(RendererTest, KeyboardPageStartsOverOnAnInvalidEntry) {
  Load({"160 320 K\n2\n10\n20\nK\nWhich keyboard?\n\xEB"});
  h_.tutor.question.answer_row = 20;
  h_.tutor.question.answer_column = 40;
  // "K" is no choice: the page is read again, its block as before.
  h_.platform.PushKeys({'K', key::kEnter, key::kEsc});
  Render();
  EXPECT_EQ(h_.tutor.question.answer_count, 3);
  EXPECT_EQ(pending_, key::kEsc);
  EXPECT_EQ(h_.platform.keys_left(), 0u);
}

}  // namespace
}  // namespace vx
