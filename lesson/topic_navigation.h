#pragma once
#include "lesson/topic_context.h"

namespace vx {

// How the learner left a topic.
enum class TopicEnd {
  kNoPages,   // the topic has no pages: nothing was shown
  kFinished,  // paged past its last page
  kAborted,   // left with Esc: no test follows
};

// Runs topic [menu][item] (item counted from 0) from its first page; returns
// when the learner leaves it with Esc or pages past its last page.
TopicEnd StartTopic(const TopicContext& context, int menu, int item);
// Reopens the open topic (as ResumeSession restored it) at page
// current_page; `menu` and `selection` name the item it was chosen from,
// for the learner's record.
TopicEnd ResumeTopic(const TopicContext& context, int menu, int selection);

}  // namespace vx
