#pragma once
// The course as the progress report counts it: the three areas, the menus of
// each in the order of the menu tree, the topics of each menu with their page
// counts from the index, and each "All topics in sequence" as the run of the
// topics it shows.
#include <optional>
#include <string>
#include <vector>

#include "formats/topic_tables.h"

namespace vx::progress {

struct TopicPage {
  int menu = 0;
  int item = 0;  // counted from 1, as the record names it
  int page = 0;
  auto operator<=>(const TopicPage&) const = default;
};

struct CourseTopic {
  int item = 0;  // counted from 1
  int pages = 0;
};

struct CourseMenu {
  int menu = 0;
  std::vector<CourseTopic> topics;  // topics of the course only: items with pages
  // The topics that this menu's "All topics in sequence" runs through, in
  // order; empty when the menu has none or the index does not lay it out so.
  std::vector<TopicPage> sequence;  // page = that topic's page count
};

struct CourseArea {
  std::string name;  // "Hardware", "DOS", "Software"
  std::vector<CourseMenu> menus;
};

class CourseMap {
 public:
  explicit CourseMap(const TopicTables& tables);

  const std::vector<CourseArea>& areas() const { return areas_; }
  // The topic page that a page of the record stands for: itself, the page of
  // a topic that a sequence page shows, or nothing when the course has no
  // such page (a record from an older course).
  std::optional<TopicPage> Resolve(const TopicPage& where) const;
  // The topics that finishing `where`'s topic covers: one, all of a
  // sequence, or none.
  std::vector<TopicPage> TopicsOf(int menu, int item) const;
  // True when the index gives the topic at least that many pages (the
  // keyboard installation, outside the areas, included).
  bool HasPage(const TopicPage& where) const;

 private:
  const CourseMenu* MenuOf(int menu) const;
  std::vector<CourseArea> areas_;
  int page_counts_[kMenuCount][kMaxItems] = {};
};

}  // namespace vx::progress
