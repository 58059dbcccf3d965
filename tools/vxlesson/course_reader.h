#pragma once
// Reads a course folder: opening1.txt, opening2.txt, topics/*.txt, glossary.txt.
#include <filesystem>

#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/diagnostics.h"

namespace vx::vxlesson {

// Messages name files as the course folder was given joined with the file.
void ReadCourse(const std::filesystem::path& dir, Course* course, Diagnostics& diags);

}  // namespace vx::vxlesson
