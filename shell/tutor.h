#pragma once
// The state of one run of the tutor, made of the parts its subsystems own.
// Only the program's top takes the whole Tutor; the layers below take the
// parts they use (shell/tutor_parts.h). The only
// globals are the terminal's signal state, the test fault hooks of the file
// layer and a temporary-name counter, so tests can run the program many times
// in one process.
#include <cstdint>

#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"
#include "lesson/open_topic.h"
#include "menus/menu_state.h"
#include "questions/page_question.h"
#include "state/course_files.h"

namespace vx {

struct Tutor {
  explicit Tutor(Console& console) : con(console) {}
  Tutor(const Tutor&) = delete;
  Tutor& operator=(const Tutor&) = delete;

  Console& con;
  ColorScheme colors;
  int start_attribute = 7;  // the screen's attribute before the tutor drew
  bool monochrome_display = false;

  CourseFiles files;       // the data files and the index tables
  MenuState menus;         // the menu on screen and the selections
  OpenTopic topic;         // the page on screen, the page count, the pages viewed
  PageQuestion question;   // the question on the page (answer lines, field, typed answer)
  LearnerRecord record;    // what the learner did, appended to the learner's record
};

}  // namespace vx
