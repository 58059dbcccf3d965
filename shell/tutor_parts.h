#pragma once
// The parts of the Tutor each layer below takes: the menus' and a topic's.
#include "lesson/topic_context.h"
#include "menus/menu_context.h"
#include "shell/tutor.h"

namespace vx {

MenuContext MenusOf(Tutor& tutor);
// A topic opened from the menus: Esc and F10 save the place through the menus.
TopicContext TopicOf(Tutor& tutor);
// Saves the learner's place; when it cannot, shows the write-error notice.
void SavePlace(Tutor& tutor);

}  // namespace vx
