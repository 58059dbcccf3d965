// The fixture course compiled, read back by the tutor's own renderer and
// checker, and unpacked into sources that build to the same files.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "glossary/definition_display.h"
#include "lesson/page_renderer.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "tests/vxlesson/temp_course.h"
#include "tools/vxlesson/build_command.h"
#include "tools/vxlesson/check_command.h"
#include "tools/vxlesson/course_reader.h"
#include "tools/vxlesson/index_parse.h"
#include "tools/vxlesson/unpack_command.h"
#include "shell/tutor_parts.h"

namespace vx::vxlesson {
namespace {

using testing::FixtureCourse;
using testing::ReadFile;
using testing::TempDir;

class FixtureCourseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new TempDir;
    Diagnostics diags;
    CompiledCourse compiled;
    built_ = CompileCourse(FixtureCourse(), false, diags, &compiled);
    for (const Diagnostic& d : diags.all())
      if (!d.warning) errors_ += FormatDiagnostic(d) + "\n";
    std::string error;
    if (built_) built_ = WriteCompiledCourse(compiled, out_->path(), &error);
    Diagnostics read_diags;
    source_ = new Course;
    ReadCourse(FixtureCourse(), source_, read_diags);
  }
  static void TearDownTestSuite() {
    delete out_;
    delete source_;
  }

  void SetUp() override { ASSERT_TRUE(built_) << errors_; }

  static std::string Txt() { return ReadFile(out_->path() / "VXTUTOR.TXT"); }
  static std::string Ndx() { return ReadFile(out_->path() / "VXTUTOR.NDX"); }

  static const Topic& SourceTopic(int menu, int position) {
    for (const Topic& t : source_->topics)
      if (t.menu == menu && t.position == position) return t;
    ADD_FAILURE() << "no topic " << menu << " " << position;
    return source_->topics.front();
  }

  static TempDir* out_;
  static Course* source_;
  static bool built_;
  static std::string errors_;
};

TempDir* FixtureCourseTest::out_ = nullptr;
Course* FixtureCourseTest::source_ = nullptr;
bool FixtureCourseTest::built_ = false;
std::string FixtureCourseTest::errors_;

// The page area as the pages should leave it: letters for the colour roles.
class ExpectedScreen {
 public:
  ExpectedScreen() {
    for (auto& row : text_)
      for (auto& cell : row) cell.assign(1, ' ');
    for (auto& row : roles_) row.assign(80, 't');
  }

  // What rendering `page` does to the page area; `base` stops at its @stop.
  void Apply(const Page& page, bool base = false) {
    const int clear_row = page.continue_row == 0 ? 2 : page.continue_row;
    for (int r = clear_row; r <= 22; ++r) {
      for (int c = 0; c < (r == 22 ? 65 : 80); ++c) {
        text_[r][c] = ' ';
        roles_[r][c] = 't';
      }
    }
    int r = page.FirstRow();
    for (const PageRow& row : page.rows) {
      if (row.stop) {
        if (base) return;
        continue;
      }
      for (size_t c = 0; c < row.cells.size(); ++c) {
        text_[r][c] = Glyph(row.cells[c].ch);
        roles_[r][c] = "tsScC"[static_cast<int>(row.cells[c].role)];
      }
      text_[r][row.cells.size()].assign(1, ' ');
      roles_[r][row.cells.size()] = 't';
      ++r;
    }
  }

  std::string Text(int r) const {
    std::string s;
    for (int c = 0; c < (r == 22 ? 65 : 80); ++c) s += text_[r][c];
    return s;
  }
  std::string Roles(int r) const { return roles_[r].substr(0, r == 22 ? 65 : 80); }

 private:
  std::string text_[25][80];
  std::string roles_[25];
};

// A tutor reading the compiled files from disk, as the real one does.
struct TutorOnFiles {
  explicit TutorOnFiles(const std::filesystem::path& dir) {
    const std::string path = (dir / "VXTUTOR.TXT").string();
    EXPECT_TRUE(h.tutor.files.lesson.Open(path));
    h.tutor.files.lesson_path = path;
    std::string problem;
    EXPECT_TRUE(ParseIndex(ReadFile(dir / "VXTUTOR.NDX"), &h.tutor.files.tables, &problem)) << problem;
    const ColorScheme& c = h.tutor.colors;
    legend = {{c.text, 't'}, {c.selection, 's'}, {(c.selection + 128) & 0xFF, 'S'},
              {c.cursor, 'c'}, {(c.cursor + 128) & 0xFF, 'C'}};
  }

  std::optional<int> pending;  // the key the last page handed back

  // Renders the page at offset (answering a question or keyboard page with
  // `keys`) and returns where the next page begins, as PgDn takes it.
  int32_t Render(int32_t offset, int page_number, std::initializer_list<int> keys = {}) {
    for (int k : keys) h.platform.PushKey(k);
    pending = RenderPage(TopicOf(h.tutor), offset, static_cast<int16_t>(page_number), kFullScreenLimit, RenderMode::kFull);
    return h.tutor.files.lesson.Tell();
  }

  // Compares the page area, except the answer field's row.
  void ExpectScreen(const ExpectedScreen& expected, const std::string& what, int skip_row = -1) {
    for (int r = 2; r <= 22; ++r) {
      if (r == skip_row) continue;
      EXPECT_EQ(vx::testing::RowText(h.con.screen(), r, 0, r == 22 ? 65 : 80), expected.Text(r))
          << what << ", row " << r;
      EXPECT_EQ(vx::testing::RowAttrs(h.con.screen(), r, legend, 0, r == 22 ? 65 : 80), expected.Roles(r))
          << what << ", row " << r;
    }
  }

  vx::testing::HeadlessTutor h;
  std::map<int, char> legend;
};

// Pages back to back as the page loop reads them, compared with the sources.
int32_t ExpectPages(TutorOnFiles& t, ExpectedScreen& expected, int32_t offset, const Topic& topic,
                    int* page_number) {
  for (const Page& page : topic.pages) {
    const bool asks = page.type != PageType::kPlain;
    offset = t.Render(offset, ++*page_number, asks ? std::initializer_list<int>{key::kEsc}
                                                   : std::initializer_list<int>{});
    expected.Apply(page);
    t.ExpectScreen(expected, topic.file + " page at line " + std::to_string(page.line),
                   asks ? page.field_row : -1);
  }
  return offset;
}

TEST_F(FixtureCourseTest, CheckFindsNothing) {
  EXPECT_EQ(CheckLessonFiles(Txt(), Ndx()), std::vector<std::string>{});
}

TEST_F(FixtureCourseTest, UnpackThenBuildGivesTheSameFiles) {
  std::ostringstream out, err;
  TempDir sources, rebuilt;
  ASSERT_EQ(RunUnpack(out_->path(), sources.path(), out, err), 0) << err.str();
  ASSERT_EQ(RunBuild(sources.path(), rebuilt.path(), false, true, out, err), 0) << err.str();
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX"})
    EXPECT_TRUE(ReadFile(out_->path() / name) == ReadFile(rebuilt.path() / name)) << name;
}

TEST_F(FixtureCourseTest, TheRendererShowsEveryCellWrittenInSequence) {
  TutorOnFiles t(out_->path());
  ExpectedScreen expected;
  const TopicTables& tables = t.h.tutor.files.tables;
  // "All topics in sequence" of Hardware Information: Introduction, then Keyboard.
  ASSERT_EQ(tables.topic_page_counts[1][0], 5);
  ASSERT_EQ(tables.topic_offsets[1][0], tables.topic_offsets[1][1]);
  int page = 0;
  int32_t next = ExpectPages(t, expected, tables.topic_offsets[1][0], SourceTopic(1, 2), &page);
  next = ExpectPages(t, expected, next, SourceTopic(1, 3), &page);
  // The Keyboard topic's padding is skipped on the way to the next topic.
  page = 0;
  next = ExpectPages(t, expected, next, SourceTopic(11, 3), &page);
  next = ExpectPages(t, expected, next, SourceTopic(0, 6), &page);
  EXPECT_EQ(tables.topic_offsets[11][0], tables.topic_offsets[11][2]);
  EXPECT_EQ(tables.topic_page_counts[11][0], 3);
  EXPECT_EQ(tables.topic_page_counts[0][5], 2);
}

TEST_F(FixtureCourseTest, BaseRenderingStopsAtTheStop) {
  TutorOnFiles t(out_->path());
  const Topic& intro = SourceTopic(1, 2);
  const int32_t first = t.h.tutor.files.tables.topic_offsets[1][1];
  const int32_t second = t.Render(first, 1);
  const int16_t clear = static_cast<int16_t>(intro.pages[1].continue_row * 160);
  // As PgUp from the page after the continuation redraws it: base, then the page.
  RenderPage(TopicOf(t.h.tutor), first, 1, clear, RenderMode::kBase);
  t.Render(second, 2);
  ExpectedScreen expected;
  expected.Apply(intro.pages[0], true);
  expected.Apply(intro.pages[1]);
  t.ExpectScreen(expected, "Introduction page 2 over its base");
  EXPECT_EQ(vx::testing::RowText(t.h.con.screen(), 11), std::string(80, ' '));
}

TEST_F(FixtureCourseTest, AChosenVariantReplacesTheKeyboardTopicAndTheSequenceStillRuns) {
  TempDir copy;
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"})
    std::filesystem::copy_file(out_->path() / name, copy.path() / name);
  TutorOnFiles t(copy.path());
  const TopicTables& tables = t.h.tutor.files.tables;
  // Choosing 2 on the keyboard page copies variant 2 over the Keyboard topic.
  t.Render(tables.topic_offsets[0][5], 1, {'2', key::kEnter});
  EXPECT_EQ(t.pending, key::kPgDn);

  ExpectedScreen expected;
  int page = 0;
  int32_t next = ExpectPages(t, expected, tables.topic_offsets[1][2], source_->variants[1], &page);
  page = 0;
  ExpectPages(t, expected, next, SourceTopic(11, 3), &page);
  EXPECT_EQ(CheckLessonFiles(ReadFile(copy.path() / "VXTUTOR.TXT"), Ndx()), std::vector<std::string>{});
}

TEST_F(FixtureCourseTest, EveryDefinitionShowsItsLinesInThePane) {
  TutorOnFiles t(out_->path());
  const std::string wipe(48, ' ');
  for (int term = 0; term < kTermCount; ++term) {
    // The pane's own clearing stops at column 76, so a 46-character line
    // leaves its last character behind for the next, shorter definition;
    // wipe the whole pane to see each definition on its own.
    for (int r = 4; r <= 20; ++r) t.h.con.PutText(r * 160 + 31 * 2, wipe.c_str(), 7);
    ShowDefinition(t.h.con, t.h.tutor.colors, t.h.tutor.files, term);
    const std::vector<std::string>& lines = source_->definitions[term];
    ASSERT_FALSE(lines.empty()) << term;
    for (int r = 0; r < 17; ++r) {
      std::string expected = r < static_cast<int>(lines.size()) ? Cp437ToUtf8(lines[r]) : "";
      expected += std::string(46 - (r < static_cast<int>(lines.size()) ? lines[r].size() : 0), ' ');
      EXPECT_EQ(vx::testing::RowText(t.h.con.screen(), 4 + r, 32, 78), expected)
          << "term " << term << ", line " << r + 1;
    }
  }
}

}  // namespace
}  // namespace vx::vxlesson
