#include "tools/vxlesson/check_command.h"

namespace vx::vxlesson {
std::vector<std::string> CheckLessonFiles(const std::string&, const std::string&) { return {"check is not built yet"}; }
int RunCheck(const std::filesystem::path&, std::ostream&, std::ostream& err) { err << "check is not built yet\n"; return 1; }
}  // namespace vx::vxlesson
