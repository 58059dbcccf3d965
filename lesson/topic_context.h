#pragma once
// What the page loop and the page renderer work on: the parts of the run a
// topic uses. The layers above own them and hand them in.
#include <functional>

#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"
#include "lesson/open_topic.h"
#include "questions/page_question.h"
#include "state/course_files.h"

namespace vx {

struct TopicContext {
  Console& con;
  const ColorScheme& colors;
  CourseFiles& files;      // the lesson file and the topic tables
  OpenTopic& topic;        // the page on screen, the page count, the pages viewed
  PageQuestion& question;  // the question on the page
  LearnerRecord& record;   // the pages shown and the answers given
  // Saves the learner's place in the session file (showing the notice when
  // it cannot): the menus' state is half of that place, so the menus supply it.
  std::function<void()> save_place;
};

}  // namespace vx
