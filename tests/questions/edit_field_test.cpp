#include "questions/edit_field.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "tests/lesson/page_screen.h"
#include "tests/questions/question_fixture.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using namespace key;
using testing::Keys;

// The field stands at 1-based row 5, column 10: screen row 4, columns 9 on,
// over a screen of dots, so the cells it writes and clears show.
constexpr int kRow = 5, kColumn = 10;
constexpr int kScreenRow = 4, kFirstCell = 9;

struct FieldRun {
  testing::HeadlessTutor h;
  char buffer[80];
  FieldEnd result = FieldEnd::kEntered;

  FieldRun(int capacity, const std::vector<int>& keys) {
    std::memset(buffer, '#', sizeof buffer);
    testing::FillScreen(h.con);
    testing::Push(h.platform, keys);
    result = EditField(h.con, h.tutor.colors, buffer, capacity, kRow, kColumn, h.tutor.colors.cursor);
  }
  std::string text() const { return buffer; }
  int cursor() const { return h.con.cursor().column - kFirstCell; }
  // The field's cells with one neighbour on each side.
  std::string cells(int width) const {
    return testing::RowText(h.con.screen(), kScreenRow, kFirstCell - 1, kFirstCell + width + 1);
  }
};

// A field that was cleared and rewritten: the text, then blanks over its 42 cells.
std::string Cleared(const std::string& text) { return text + std::string(42 - text.size(), ' '); }

TEST(EditField, KeySequences) {
  const std::string digits40 = "0123456789012345678901234567890123456789";
  const struct Case {
    const char* name;
    int capacity;
    std::vector<int> keys;
    std::string text;
    int cursor;
    FieldEnd result;
    std::string shown;  // the field's first cells; the dots stay in the rest
  } cases[] = {
      {"typed and entered in capitals", 42, Keys({"dos", kEnter}), "DOS\n", 3, FieldEnd::kEntered, "dos"},
      {"Ctrl+Enter ends too", 42, Keys({"a", kCtrlEnter}), "A\n", 1, FieldEnd::kEntered, "a"},
      {"key 255 ends too", 42, Keys({"a", 255}), "A\n", 1, FieldEnd::kEntered, "a"},
      {"Enter on an empty field", 42, Keys({kEnter}), "\n", 0, FieldEnd::kEntered, ""},
      {"Enter on an empty one-cell field", 1, Keys({kEnter}), "", 0, FieldEnd::kEntered, ""},
      {"Backspace on C", 42, Keys({"ABCD", kLeft, kLeft, kBackspace, kPgDn}), "ACD", 1, FieldEnd::kPgDn, Cleared("ACD")},
      {"Del on C", 42, Keys({"ABCD", kLeft, kLeft, kDel, kPgDn}), "ABD", 2, FieldEnd::kPgDn, Cleared("ABD")},
      {"Del on A", 42, Keys({"ABCD", kLeft, kLeft, kLeft, kLeft, kDel, kPgDn}), "ABCD", 0, FieldEnd::kPgDn, "ABCD"},
      {"Backspace on A", 42, Keys({"ABCD", kLeft, kLeft, kLeft, kLeft, kBackspace, kPgDn}), "ABCD", 0, FieldEnd::kPgDn, "ABCD"},
      {"Right from A", 42, Keys({"ABCD", kLeft, kLeft, kLeft, kLeft, kRight, kPgDn}), "ABCD", 1, FieldEnd::kPgDn, "ABCD"},
      {"Ins on B", 42, Keys({"ABCD", kLeft, kLeft, kLeft, kIns, kPgDn}), "A BCD", 2, FieldEnd::kPgDn, "A BCD"},
      {"Ins behind the text", 42, Keys({"AB", kIns, kPgDn}), "AB", 2, FieldEnd::kPgDn, "AB"},
      {"Del behind the text", 42, Keys({"AB", kDel, kPgDn}), "AB", 2, FieldEnd::kPgDn, "AB"},
      {"Backspace of the last character", 42, Keys({"abc", kBackspace, kPgDn}), "ab", 2, FieldEnd::kPgDn, "ab "},
      {"Right stops behind the last character", 42, Keys({"ab", kLeft, kLeft, kRight, kRight, kRight, kPgDn}),
       "ab", 2, FieldEnd::kPgDn, "ab"},
      {"Left stops on the first cell", 42, Keys({kLeft, "a", kLeft, kLeft, kPgDn}), "a", 0, FieldEnd::kPgDn, "a"},
      {"45 characters into 42", 42, Keys({digits40.c_str(), "ABCDE", kEnter}), digits40 + "AE\n", 41,
       FieldEnd::kEntered, digits40 + "AE"},
      {"full field: Right and Ins on the last cell", 42, Keys({digits40.c_str(), "AB", kRight, kIns, kPgDn}),
       digits40 + "AB", 41, FieldEnd::kPgDn, digits40 + "AB"},
      {"full field: Ins inside keeps every character", 42,
       Keys({digits40.c_str(), "AB", kLeft, kIns, kRight, kRight, kPgDn}), digits40 + "AB", 41, FieldEnd::kPgDn,
       digits40 + "AB"},
      {"Esc after typing", 42, Keys({"abc", kEsc}), "", 3, FieldEnd::kEsc, "abc"},
      {"PgUp keeps the text unconverted", 42, Keys({"abc", kPgUp}), "abc", 3, FieldEnd::kPgUp, "abc"},
      {"PgDn keeps the text unconverted", 42, Keys({"Abc", kPgDn}), "Abc", 3, FieldEnd::kPgDn, "Abc"},
      {"one cell keeps the last character", 1, Keys({"12", kEnter}), "2", 0, FieldEnd::kEntered, "2"},
      {"one cell: Right and Ins do nothing", 1, Keys({"5", kRight, kIns, kPgDn}), "5", 0, FieldEnd::kPgDn, "5"},
      {"Tab is typed", 42, Keys({"\tx", kEnter}), "\tX\n", 2, FieldEnd::kEntered, "○x"},
      {"0 and 128 to 254 are ignored", 42, Keys({0, 128, 0xE1, 254, "a", kPgDn}), "a", 1, FieldEnd::kPgDn, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldRun run(c.capacity, c.keys);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.text(), c.text);
    EXPECT_EQ(run.cursor(), c.cursor);
    const int width = FieldWidth(c.capacity);
    size_t shown_cells = 0;
    for (unsigned char ch : c.shown) shown_cells += (ch & 0xC0) != 0x80;
    EXPECT_EQ(run.cells(width), "." + c.shown + std::string(static_cast<size_t>(width) - shown_cells, '.') + ".");
    EXPECT_EQ(run.h.platform.keys_left(), 0u);
  }
}

TEST(EditField, HighlightsFieldWidthCellsAndKeepsTheCharacters) {
  const struct {
    int capacity;
    int width;
  } cases[] = {{1, 1}, {39, 39}, {40, 42}, {41, 42}, {42, 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    FieldRun run(c.capacity, {kPgDn});
    const auto legend = testing::SchemeLegend(run.h.tutor.colors);
    EXPECT_EQ(testing::RowAttrs(run.h.con.screen(), kScreenRow, legend, kFirstCell - 1, kFirstCell + 43),
              std::string(1, '?').append(static_cast<size_t>(c.width), 'c').append(static_cast<size_t>(43 - c.width), '?'));
    EXPECT_EQ(run.cells(c.width), std::string(static_cast<size_t>(c.width) + 2, '.'));
  }
}

TEST(EditField, CursorShowsOnItsCellExactlyWhileWaiting) {
  testing::HeadlessTutor h;
  char buffer[80];
  h.platform.PushText("ab");
  testing::RunUntilScriptEnds([&] { EditField(h.con, h.tutor.colors, buffer, 42, kRow, kColumn, h.tutor.colors.cursor); });
  const CursorState waiting = h.platform.last_cursor();
  EXPECT_TRUE(waiting.visible);
  EXPECT_EQ(waiting.row, kScreenRow);
  EXPECT_EQ(waiting.column, kFirstCell + 2);

  for (int leaving : {kEnter, kEsc, kPgUp, kPgDn}) {
    SCOPED_TRACE(leaving);
    testing::HeadlessTutor g;
    g.platform.PushKeys({'a', leaving});
    EditField(g.con, g.tutor.colors, buffer, 42, kRow, kColumn, g.tutor.colors.cursor);
    EXPECT_FALSE(g.con.cursor().visible);
  }
}

TEST(EditField, F1HidesTheCursorForTheGlossaryAndPutsItBackOnItsCell) {
  char buffer[80];
  testing::HeadlessTutor in_glossary;
  in_glossary.platform.PushKeys({'a', 'b', kF1});
  testing::RunUntilScriptEnds(
      [&] { EditField(in_glossary.con, in_glossary.tutor.colors, buffer, 42, kRow, kColumn, in_glossary.tutor.colors.cursor); });
  EXPECT_FALSE(in_glossary.platform.last_cursor().visible) << "hidden while the glossary waits";
  EXPECT_EQ(testing::RowText(in_glossary.con.screen(), 3, 0, 24), "┌─────Glossary Selection");

  testing::HeadlessTutor back;
  back.platform.PushKeys({'a', 'b', kLeft, kF1, kDown, kEsc});
  testing::RunUntilScriptEnds([&] { EditField(back.con, back.tutor.colors, buffer, 42, kRow, kColumn, back.tutor.colors.cursor); });
  EXPECT_TRUE(back.platform.last_cursor().visible);
  EXPECT_EQ(back.platform.last_cursor().column, kFirstCell + 1);

}

TEST(EditField, F1KeepsTextAndCellsAndRedrawsThePageHelp) {
  char with[80], without[80];
  testing::HeadlessTutor g, plain;
  testing::FillScreen(g.con);
  testing::FillScreen(plain.con);
  g.platform.PushKeys({'a', 'b', kF1, kPgDn, kEnter, kEsc, 'c', kPgDn});
  plain.platform.PushKeys({'a', 'b', 'c', kPgDn});
  EditField(g.con, g.tutor.colors, with, 42, kRow, kColumn, g.tutor.colors.cursor);
  EditField(plain.con, plain.tutor.colors, without, 42, kRow, kColumn, plain.tutor.colors.cursor);
  EXPECT_STREQ(with, "abc");
  for (int row = 0; row <= 22; ++row) {
    EXPECT_EQ(testing::RowText(g.con.screen(), row), testing::RowText(plain.con.screen(), row)) << row;
    EXPECT_EQ(testing::RowAttrs(g.con.screen(), row, testing::SchemeLegend(g.tutor.colors)),
              testing::RowAttrs(plain.con.screen(), row, testing::SchemeLegend(g.tutor.colors)))
        << row;
  }
  DrawPageHelp(plain.con, plain.tutor.colors);
  for (int row : {23, 24}) EXPECT_EQ(testing::RowText(g.con.screen(), row), testing::RowText(plain.con.screen(), row));
}

TEST(EditField, F10AsksToQuit) {
  char buffer[80];
  testing::HeadlessTutor no;
  testing::FillScreen(no.con);
  no.platform.PushKeys({'a', kF10, 'N', 'b', kPgDn});
  EXPECT_EQ(EditField(no.con, no.tutor.colors, buffer, 42, kRow, kColumn, no.tutor.colors.cursor), FieldEnd::kPgDn);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(testing::RowText(no.con.screen(), 12), std::string(80, '.')) << "the box gave its cells back";

  testing::HeadlessTutor waiting;
  waiting.platform.PushKeys({'a', kF10});
  testing::RunUntilScriptEnds([&] { EditField(waiting.con, waiting.tutor.colors, buffer, 42, kRow, kColumn, waiting.tutor.colors.cursor); });
  EXPECT_FALSE(waiting.platform.last_cursor().visible) << "no cursor blinking inside the box";

  testing::HeadlessTutor yes;
  yes.platform.PushKeys({'a', kF10, 'Y'});
  try {
    EditField(yes.con, yes.tutor.colors, buffer, 42, kRow, kColumn, yes.tutor.colors.cursor);
    ADD_FAILURE() << "the field came back after yes";
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.status, 0);
  }
}

}  // namespace
}  // namespace vx
