#pragma once
// Where topics go in the lesson file: depth-first over the tutor's menu
// tree, so that each "All topics in sequence" is one run of pages.
#include <vector>

namespace vx::vxlesson {

struct TopicSlot {
  int menu;
  int item;  // counted from 0, as the topic tables are indexed
};

struct SequenceSlot {
  int menu;
  int first;  // [first, end) into TreeOrder::topics
  int end;
};

struct TreeOrder {
  std::vector<TopicSlot> topics;       // every topic item but the sequences, in file order
  std::vector<SequenceSlot> sequences;  // item 0 of their menu
};

// A submenu item is entered when its menu's parent is the menu it stands in;
// items that lead back up ("Main menu") are not.
const TreeOrder& OrderOfTree();

}  // namespace vx::vxlesson
