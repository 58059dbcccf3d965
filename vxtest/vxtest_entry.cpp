#include "vxtest/vxtest_entry.h"

#include <cstdlib>

#include "files/learner_record.h"
#include "vxtest/vxtest_program.h"

namespace vx::vxtest {

int RunTestProgramInFolder(Console& con, const std::vector<std::string>& args, std::string* failure_note) {
  // The tutor's record, as the tutor names it; started by hand, the one in
  // the current folder. "" from the tutor: this run keeps none (the tutor
  // tells the learner).
  LearnerRecord record;
  const char* told = std::getenv(kRecordVariable);
  record.SetPath(told != nullptr ? told : kLearnerRecordName);
  const int status = RunVxTest(con, args, &record);
  *failure_note = record.TakeFailureNote();
  return status;
}

}  // namespace vx::vxtest
