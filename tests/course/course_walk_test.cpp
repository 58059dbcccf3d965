// The bundled course, as the tutor reads it: every topic item of the menu
// tree opens a topic whose pages can be read to the end with PgDn, each page
// labelled with its number and the topic's count, drawn inside the page area,
// and then paged back to page 1 with PgUp.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "lesson/topic_navigation.h"
#include "formats/menu_tree.h"
#include "shell/data_files.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

const fs::path kCourse = fs::path(VX_BINARY_DIR) / "course";

struct TopicItem {
  int menu;
  int position;  // 1-based
  std::string text;
};

std::vector<TopicItem> TopicItems() {
  std::vector<TopicItem> items;
  for (int menu = 0; menu < 18; ++menu)
    for (int position = 1; position <= MenuTable[menu].item_count; ++position)
      if (ItemAt(menu, position).action == kActionTopic)
        items.push_back({menu, position, ItemAt(menu, position).text});
  return items;
}

// A learner folder holding copies of the compiled course.
class CourseWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kCourse / "VXTUTOR.TXT")) << "the course is built into " << kCourse;
    for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"})
      fs::copy_file(kCourse / name, fs::path(dir_.root()) / name);
  }

  // Rows 0 and 1 (blank here, no title bar drawn) and the page help line on
  // rows 23 and 24: the rows no page may write.
  static std::string Frame(const TextScreen& screen) {
    return testing::RowText(screen, 0) + testing::RowText(screen, 1) +
           testing::RowText(screen, 23) + testing::RowText(screen, 24);
  }
  static std::string ExpectedFrame() {
    testing::HeadlessTutor h;
    DrawPageHelp(h.con, h.tutor.colors);
    return Frame(h.con.screen());
  }

  testing::TempDir dir_;
};

TEST_F(CourseWalk, EveryTopicPagesToItsEnd) {
  const std::vector<TopicItem> items = TopicItems();
  ASSERT_EQ(items.size(), 133u);
  for (const TopicItem& item : items) {
    SCOPED_TRACE("menu " + std::to_string(item.menu) + " position " +
                 std::to_string(item.position) + " \"" + item.text + "\"");
    testing::HeadlessTutor h;
    LoadDataFiles(h.tutor);
    const int pages = h.tutor.files.tables.topic_page_counts[item.menu][item.position - 1];
    ASSERT_GE(pages, 2) << "every topic has at least two pages";
    ASSERT_LE(pages, 274);

    // Forward: PgDn once per page; on question and keyboard pages PgDn
    // leaves the field and turns the page just the same. The last PgDn
    // leaves the topic, so nothing may be left over and nothing missing.
    h.platform.set_child_runner([](const HeadlessPlatform::ChildCall&) { return 0; });
    for (int k = 0; k < pages; ++k) h.platform.PushKey(key::kPgDn);
    TopicEnd end = TopicEnd::kNoPages;
    if (testing::ScriptRanOut([&] { end = StartTopic(TopicOf(h.tutor), item.menu, item.position - 1); }))
      FAIL() << "the topic wanted more keys than its " << pages << " pages";
    EXPECT_EQ(h.tutor.topic.current_page, pages) << "the page count matches the pages that follow";
    EXPECT_EQ(h.platform.keys_left(), 0u);
    EXPECT_EQ(end, TopicEnd::kFinished);
    EXPECT_EQ(Frame(h.con.screen()), ExpectedFrame());
    const std::string label = "Page " + std::to_string(pages) + " of " + std::to_string(pages);
    const std::string row22 = testing::RowText(h.con.screen(), 22);
    EXPECT_EQ(row22.substr(row22.size() - label.size()), label);
  }
}

TEST_F(CourseWalk, PagingBackReachesThePageOneScreenAgain) {
  // PgUp from the last page of every sequence back to page 1 must rebuild
  // every screen from the base pages without reading past a page's end.
  for (const TopicItem& item : TopicItems()) {
    if (item.position != 1) continue;
    SCOPED_TRACE("menu " + std::to_string(item.menu) + " \"" + item.text + "\"");
    testing::HeadlessTutor h;
    LoadDataFiles(h.tutor);
    const int pages = h.tutor.files.tables.topic_page_counts[item.menu][0];
    for (int k = 1; k < pages; ++k) h.platform.PushKey(key::kPgDn);
    for (int k = 1; k < pages; ++k) h.platform.PushKey(key::kPgUp);
    h.platform.PushKey(key::kEsc);
    if (testing::ScriptRanOut([&] { StartTopic(TopicOf(h.tutor), item.menu, 0); }))
      FAIL() << "paging back wanted more keys than it was given";
    EXPECT_EQ(h.tutor.topic.current_page, 1);
    EXPECT_EQ(h.platform.keys_left(), 0u);
    EXPECT_EQ(Frame(h.con.screen()), ExpectedFrame());
    const std::string label = "Page 1 of " + std::to_string(pages);
    const std::string row22 = testing::RowText(h.con.screen(), 22);
    EXPECT_EQ(row22.substr(row22.size() - label.size()), label);
  }
}

}  // namespace
}  // namespace vx
