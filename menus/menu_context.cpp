#include "menus/menu_context.h"

#include "console/notice.h"
#include "menus/session_place.h"

namespace vx {

TopicContext TopicContextOf(const MenuContext& context) {
  return TopicContext{context.con,      context.colors, context.files,
                      context.topic,    context.question, context.record,
                      [context] { SavePlace(context); }};
}

void SavePlace(const MenuContext& context) {
  if (!SaveSession(context.files, context.menus, context.topic))
    WriteErrorNotice(context.con, context.colors, SavedFile::kSession);
}

TopicEnd ReopenTopic(const MenuContext& context) {
  const int menu = context.menus.current_menu;
  return ResumeTopic(TopicContextOf(context), menu, context.menus.selections[menu]);
}

}  // namespace vx
