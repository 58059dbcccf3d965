#include "progress/course_map.h"

#include "formats/menu_tree.h"

namespace vx::progress {
namespace {

struct AreaRoot {
  const char* name;
  int menu;
};
constexpr AreaRoot kAreaRoots[] = {{"Hardware", 1}, {"DOS", 2}, {"Software", 3}};

int PageCount(const TopicTables& tables, int menu, int item) {
  const int count = tables.topic_page_counts[menu][item - 1];
  return count < 0 ? 0 : count;
}

bool IsSubmenuItem(int menu, const MenuItem& item) {
  return item.action < kMenuCount && item.action != menu && MenuTable[item.action].parent == menu;
}

// The topics of `menu` and its submenus, depth first in the order of the
// menus: the order in which a sequence shows them.
void CollectTopics(const TopicTables& tables, int menu, std::vector<TopicPage>* topics) {
  for (int position = 1; position <= MenuTable[menu].item_count; ++position) {
    const MenuItem& item = ItemAt(menu, position);
    if (item.action == kActionTopic && position > 1) {
      const int pages = PageCount(tables, menu, position);
      if (pages > 0) topics->push_back({menu, position, pages});
    } else if (IsSubmenuItem(menu, item)) {
      CollectTopics(tables, item.action, topics);
    }
  }
}

// A sequence is mapped only when the index lays it out as the run of its
// topics: it starts where the first one does and holds all their pages.
std::vector<TopicPage> SequenceOf(const TopicTables& tables, int menu) {
  if (ItemAt(menu, 1).action != kActionTopic) return {};
  std::vector<TopicPage> topics;
  CollectTopics(tables, menu, &topics);
  int total = 0;
  for (const TopicPage& t : topics) total += t.page;
  if (topics.empty() || total != PageCount(tables, menu, 1) ||
      tables.topic_offsets[menu][0] != tables.topic_offsets[topics[0].menu][topics[0].item - 1])
    return {};
  return topics;
}

void AddMenus(const TopicTables& tables, int menu, CourseArea* area) {
  CourseMenu m;
  m.menu = menu;
  m.sequence = SequenceOf(tables, menu);
  for (int position = 2; position <= MenuTable[menu].item_count; ++position) {
    if (ItemAt(menu, position).action != kActionTopic) continue;
    const int pages = PageCount(tables, menu, position);
    if (pages > 0) m.topics.push_back({position, pages});
  }
  area->menus.push_back(std::move(m));
  for (int position = 1; position <= MenuTable[menu].item_count; ++position) {
    const MenuItem& item = ItemAt(menu, position);
    if (IsSubmenuItem(menu, item)) AddMenus(tables, item.action, area);
  }
}

}  // namespace

CourseMap::CourseMap(const TopicTables& tables) {
  for (int m = 0; m < kMenuCount; ++m)
    for (int i = 0; i < kMaxItems; ++i) page_counts_[m][i] = tables.topic_page_counts[m][i];
  for (const AreaRoot& root : kAreaRoots) {
    CourseArea area;
    area.name = root.name;
    AddMenus(tables, root.menu, &area);
    areas_.push_back(std::move(area));
  }
}

const CourseMenu* CourseMap::MenuOf(int menu) const {
  for (const CourseArea& area : areas_)
    for (const CourseMenu& m : area.menus)
      if (m.menu == menu) return &m;
  return nullptr;
}

std::optional<TopicPage> CourseMap::Resolve(const TopicPage& where) const {
  const CourseMenu* m = MenuOf(where.menu);
  if (m == nullptr || where.page < 1) return std::nullopt;
  if (where.item == 1) {
    int page = where.page;
    for (const TopicPage& t : m->sequence) {
      if (page <= t.page) return TopicPage{t.menu, t.item, page};
      page -= t.page;
    }
    return std::nullopt;
  }
  for (const CourseTopic& t : m->topics)
    if (t.item == where.item && where.page <= t.pages) return where;
  return std::nullopt;
}

std::vector<TopicPage> CourseMap::TopicsOf(int menu, int item) const {
  const CourseMenu* m = MenuOf(menu);
  if (m == nullptr) return {};
  if (item == 1) return m->sequence;
  for (const CourseTopic& t : m->topics)
    if (t.item == item) return {TopicPage{menu, item, t.pages}};
  return {};
}

bool CourseMap::HasPage(const TopicPage& where) const {
  if (where.menu < 0 || where.menu >= kMenuCount || where.item < 1 || where.item > kMaxItems) return false;
  if (where.item > MenuTable[where.menu].item_count || ItemAt(where.menu, where.item).action != kActionTopic)
    return false;
  return where.page >= 1 && where.page <= page_counts_[where.menu][where.item - 1];
}

}  // namespace vx::progress
