// The bundled course as the progress report counts it: every "All topics in
// sequence" is laid out as the run of its topics, so that each of its pages
// counts for the topic page it shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/menu_tree.h"
#include "progress/course_map.h"
#include "files/data_file.h"
#include "formats/index_file.h"

namespace vx::progress {
namespace {

TEST(BundledCourseMap, EverySequenceIsTheRunOfItsTopics) {
  const std::string index = (std::filesystem::path(VX_BINARY_DIR) / "course" / "VXTUTOR.NDX").string();
  DataFile file;
  ASSERT_TRUE(file.Open(index, "r")) << index;
  TopicTables tables;
  ReadIndex(file, tables);
  const CourseMap course(tables);
  int sequences = 0;
  for (const CourseArea& area : course.areas()) {
    for (const CourseMenu& menu : area.menus) {
      if (ItemAt(menu.menu, 1).action != kActionTopic || tables.topic_page_counts[menu.menu][0] <= 0) continue;
      ++sequences;
      SCOPED_TRACE(MenuTable[menu.menu].title);
      EXPECT_FALSE(menu.sequence.empty());
      const int last = tables.topic_page_counts[menu.menu][0];
      EXPECT_TRUE(course.Resolve({menu.menu, 1, last}).has_value());
      EXPECT_FALSE(course.Resolve({menu.menu, 1, last + 1}).has_value());
    }
  }
  EXPECT_GT(sequences, 0);
}

}  // namespace
}  // namespace vx::progress
