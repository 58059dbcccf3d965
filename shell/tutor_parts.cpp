/*
 * Builds the lower layers' contexts from a Tutor, with MenusOf as the one place that lists its
 * members.
 */
#include "shell/tutor_parts.h"

namespace vx {

MenuContext MenusOf(Tutor& tutor) {
  return MenuContext{tutor.con,  tutor.colors, tutor.monochrome_display, tutor.files,
                     tutor.menus, tutor.topic, tutor.question,           tutor.record};
}

TopicContext TopicOf(Tutor& tutor) { return TopicContextOf(MenusOf(tutor)); }

void SavePlace(Tutor& tutor) { SavePlace(MenusOf(tutor)); }

}  // namespace vx
