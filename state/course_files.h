#pragma once
// The tutor's open data files and the tables read from the index; opened at
// start-up (shell/data_files) and read by every subsystem.
#include <string>

#include "files/data_file.h"
#include "formats/topic_tables.h"

namespace vx {

struct CourseFiles {
  TopicTables tables;
  LessonStream lesson;
  std::string lesson_path;
  DataFile session_file;
  DataFile color_file;
  // A file that could not be opened or written is left alone for the rest of
  // the run: its saves show the notice instead.
  bool session_file_disabled = false;
  bool color_file_disabled = false;
};

}  // namespace vx
