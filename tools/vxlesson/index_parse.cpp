#include "tools/vxlesson/index_parse.h"

#include "formats/index_file.h"

namespace vx::vxlesson {

bool ParseIndex(const std::string& bytes, TopicTables* t, std::string* problem) {
  // The tutor's own decoder, so that the check reads what the tutor reads.
  *t = TopicTables{};
  const IndexRead read = DecodeIndex(bytes, *t);
  if (read.values == kIndexValueCount) return true;
  if (read.ended_early)
    *problem = "holds " + std::to_string(read.values) + " numbers, not " + std::to_string(kIndexValueCount);
  else
    *problem = "value " + std::to_string(read.values + 1) + " is not a number";
  return false;
}

}  // namespace vx::vxlesson
