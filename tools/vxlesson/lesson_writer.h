#pragma once
// Lays a course out into the bytes of VXTUTOR.TXT and VXTUTOR.NDX.
#include <string>

#include "formats/topic_tables.h"
#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/diagnostics.h"

namespace vx::vxlesson {

struct LessonStats {
  int topics = 0;
  int pages = 0;
  int definitions = 0;
  long text_cells = 0;   // cells and line ends as the author wrote them
  long packed_bytes = 0; // what they took in the file
};

struct CompiledLesson {
  std::string txt;
  std::string ndx;
  TopicTables tables;
  LessonStats stats;
};

// `course_name` is where messages about the course as a whole point.
bool WriteLesson(const Course& course, const std::string& course_name, Diagnostics& diags,
                 CompiledLesson* out);

// The bytes of one page (header, block, body, end mark, CR LF). The keyboard
// lengths fill a keyboard page's block.
struct KeyboardBlock {
  int choices = 0;
  int lengths[3] = {0, 0, 0};  // variants 1, 2, 3
};
std::string PageBytes(const Page& page, const KeyboardBlock& keyboard, LessonStats* stats);

// The placeholder shown for a term that has no definition yet.
extern const char* const kMissingDefinition;

}  // namespace vx::vxlesson
