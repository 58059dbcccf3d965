#pragma once
// What the menu loop and its items work on: the parts of the run the menus
// use. The program's top owns them and hands them in.
#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"
#include "menus/menu_state.h"
#include "lesson/open_topic.h"
#include "questions/page_question.h"
#include "lesson/topic_context.h"
#include "lesson/topic_navigation.h"
#include "state/course_files.h"

namespace vx {

struct MenuContext {
  Console& con;
  ColorScheme& colors;      // the colour setup changes them
  bool monochrome_display;  // no colour setup on a monochrome display
  CourseFiles& files;
  MenuState& menus;         // the menu on screen and the selections
  OpenTopic& topic;         // the topic a menu item opens
  PageQuestion& question;
  LearnerRecord& record;
};

// The parts a topic chosen from the menus takes; its place is saved with
// SavePlace.
TopicContext TopicContextOf(const MenuContext& context);
// Saves the learner's place (the menus' state and the open topic) in the
// session file; when it cannot, shows the write-error notice (and the file
// is no longer written).
void SavePlace(const MenuContext& context);
// Reopens the topic that ResumeSession restored, chosen from the current
// item of the current menu.
TopicEnd ReopenTopic(const MenuContext& context);

}  // namespace vx
