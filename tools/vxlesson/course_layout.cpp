#include "tools/vxlesson/course_layout.h"

#include "formats/menu_tree.h"

namespace vx::vxlesson {

namespace {

void Visit(int menu, TreeOrder* order) {
  const int first = static_cast<int>(order->topics.size());
  bool has_sequence = false;
  for (int position = 1; position <= MenuTable[menu].item_count; ++position) {
    const MenuItem& item = ItemAt(menu, position);
    if (item.action == kActionTopic) {
      if (position == 1 && menu != 0)
        has_sequence = true;
      else
        order->topics.push_back(TopicSlot{menu, position - 1});
    } else if (item.action < kMenuCount && item.action != menu && MenuTable[item.action].parent == menu) {
      Visit(item.action, order);
    }
  }
  if (has_sequence)
    order->sequences.push_back(SequenceSlot{menu, first, static_cast<int>(order->topics.size())});
}

}  // namespace

const TreeOrder& OrderOfTree() {
  static const TreeOrder order = [] {
    TreeOrder o;
    Visit(0, &o);
    return o;
  }();
  return order;
}

}  // namespace vx::vxlesson
