#include "vxtest/test_entry.h"

#include "data/learner_record.h"
#include "vxtest/test_program.h"

namespace vx::vxtest {

int RunTestProgramInFolder(Console& con, const std::vector<std::string>& args, std::string* failure_note) {
  // The tutor's record in the learner's folder, the tutor's current directory.
  LearnerRecord record;
  record.SetPath(kLearnerRecordName);
  const int status = RunVxTest(con, args, &record);
  *failure_note = record.TakeFailureNote();
  return status;
}

}  // namespace vx::vxtest
