#pragma once
#include "shell/tutor.h"

namespace vx {

// Runs topic [menu][item] (item counted from 0) from its first page; returns
// when the learner leaves it with Esc or pages past its last page.
void StartTopic(Tutor& tutor, int menu, int item);
// Reopens the topic that ResumeSession restored, at page current_page.
void ResumeTopic(Tutor& tutor);

}  // namespace vx
