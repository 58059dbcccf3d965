#pragma once
// The index VXTUTOR.NDX: 916 decimal numbers filling the topic tables.
#include "shell/data_file.h"
#include "shell/tutor.h"

namespace vx {

constexpr int kIndexValueCount = 916;

// Reads the index from the file's current position into `tables`, in the
// order topic offsets, page counts, glossary offsets, the two opening screens.
// Each value may follow white space; one separator byte is taken after each of
// the first 914, white space is skipped before the last. The first value that
// cannot be read leaves it and every later entry as they were.
void ReadIndex(DataFile& file, TopicTables& tables);

}  // namespace vx
