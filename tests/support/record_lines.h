#pragma once
// The learner's record of a test run, line by line without the time:
//   EXPECT_EQ(RecordLines(path), (Lines{"topic-opened menu=4 item=1 page=1;", ...}));
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/learner_record.h"

namespace vx::testing {

using Lines = std::vector<std::string>;

inline Lines RecordLines(const std::string& path) {
  RecordContents read;
  EXPECT_TRUE(ReadLearnerRecord(path, &read));
  EXPECT_EQ(read.damaged_lines, 0);
  Lines lines;
  // The time and its blank are 21 characters.
  for (const RecordEvent& e : read.events) lines.push_back(FormatRecordEvent(e).substr(21));
  return lines;
}

}  // namespace vx::testing
