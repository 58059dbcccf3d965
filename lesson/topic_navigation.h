#pragma once
#include "state/tutor.h"

namespace vx {

// How the learner left a topic.
enum class TopicEnd {
  kNoPages,   // the topic has no pages: nothing was shown
  kFinished,  // paged past its last page
  kAborted,   // left with Esc: no test follows
};

// Runs topic [menu][item] (item counted from 0) from its first page; returns
// when the learner leaves it with Esc or pages past its last page.
TopicEnd StartTopic(Tutor& tutor, int menu, int item);
// Reopens the topic that ResumeSession restored, at page current_page.
TopicEnd ResumeTopic(Tutor& tutor);
// Saves the learner's place in the session file; when it cannot, shows the
// write-error notice (and the file is no longer written).
void SavePlace(Tutor& tutor);

}  // namespace vx
