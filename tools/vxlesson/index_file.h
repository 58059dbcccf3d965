#pragma once
// VXTUTOR.NDX: 916 decimal numbers (topic offsets, page counts, glossary
// offsets, the two opening screens), read the way the tutor reads them.
#include <string>

#include "data/topic_tables.h"

namespace vx::vxlesson {

constexpr int kIndexValues = 916;

// One table row a line, CR LF line ends.
std::string FormatIndex(const TopicTables& tables);

// Reads the 916 numbers as the tutor does (data/index_file); false with
// *problem when the file holds fewer or one of them is not a number.
bool ParseIndex(const std::string& bytes, TopicTables* tables, std::string* problem);

}  // namespace vx::vxlesson
