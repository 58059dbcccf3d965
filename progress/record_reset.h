#pragma once
// `vxtutor --progress --reset`: the learner's record set aside under a name
// with its date, so that the next event starts a new one.
#include <iosfwd>
#include <string>

namespace vx::progress {

// Asks on `out` and reads the answer from `in` unless `ask` is false.
// Returns the exit status: 0 done, declined or nothing to do; 1 no answer or
// the record could not be set aside.
int ResetRecord(const std::string& record, bool ask, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vx::progress
