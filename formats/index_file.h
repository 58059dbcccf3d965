#pragma once
// The index VXTUTOR.NDX: 916 decimal numbers filling the topic tables. The
// tutor and `vxlesson check` read it through the same decoder.
#include <string>
#include <string_view>

#include "files/data_file.h"
#include "formats/topic_tables.h"

namespace vx {

constexpr int kIndexValueCount = 916;

struct IndexRead {
  int values = 0;            // how many values were read (916 when complete)
  bool ended_early = false;  // fewer because the data ended, not because of a non-number
};

// The index as vxlesson writes it: one table row a line (the glossary ten
// offsets a line), CR LF line ends.
std::string EncodeIndex(const TopicTables& tables);

// Decodes the index text into `tables`, in the order topic offsets, page
// counts, glossary offsets, the two opening screens. Text is read as in every
// data file (CR dropped, 26 ends the data). Each value may follow white space;
// one separator byte is taken after each of the first 914, white space is
// skipped before the last. The first value that cannot be read leaves it and
// every later entry as they were.
IndexRead DecodeIndex(std::string_view bytes, TopicTables& tables);

// Reads the index from the file's current position in one read and decodes it.
void ReadIndex(DataFile& file, TopicTables& tables);

}  // namespace vx
