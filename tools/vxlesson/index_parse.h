#pragma once
// VXTUTOR.NDX read for `check` and `unpack`: the tutor's own decoder
// (data/index_file), with a problem text when the index is not whole.
#include <string>

#include "formats/topic_tables.h"

namespace vx::vxlesson {

// Reads the 916 numbers as the tutor does; false with *problem when the file
// holds fewer or one of them is not a number.
bool ParseIndex(const std::string& bytes, TopicTables* tables, std::string* problem);

}  // namespace vx::vxlesson
