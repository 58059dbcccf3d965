#include "shell/progress_start.h"

#include <istream>
#include <ostream>

#include "files/path_text.h"
#include "progress/progress_command.h"
#include "shell/command_line.h"
#include "shell/learner_folder.h"
#include "shell/tutor_start.h"

namespace vx {
namespace {

int Usage(std::ostream& err, const std::string& problem) {
  err << "vxtutor: " << problem << '\n' << TutorUsage();
  return kUsageExitStatus;
}

}  // namespace

bool IsProgressCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::string error;
  return ParseCommandLine(args, kTutorOptions, &line, &error) && (line.progress || line.report) && !line.help &&
         !line.version;
}

int RunProgressCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                           std::ostream& err) {
  CommandLine line;
  std::string problem;
  if (!ParseCommandLine(args, kTutorOptions, &line, &problem)) return Usage(err, problem);
  if (line.progress && line.report) return Usage(err, "--progress and --report are two commands");
  if (line.progress && !line.operands.empty()) return Usage(err, "unexpected argument " + line.operands.front());
  if (line.progress && !line.html_file.empty()) return Usage(err, "--html goes with --report");
  if (line.report && line.operands.empty()) return Usage(err, "--report needs the learner folders");
  if (line.report && (line.reset || line.yes)) return Usage(err, "--reset goes with --progress");
  if (line.yes && !line.reset) return Usage(err, "--yes goes with --reset");
  LearnerPlaces places = LearnerPlacesOfThisProcess();
  if (!EnterStartFolder(line, &places, err)) return 1;
  if (line.report) {
    return progress::RunReportCommand(progress::ReportOptions{line.operands, line.html_file, places.installed_course},
                                      out, err);
  }
  // The folder the tutor started the same way would run in, only looked at:
  // a folder it would refuse is refused here too.
  const LearnerFolder folder = FindLearnerFolder(places);
  if (folder.kind == FolderKind::kNoCourse) {
    err << NoCourseMessage(places, CurrentFolderName());
    return 1;
  }
  if (folder.kind == FolderKind::kRefused) {
    err << folder.problem;
    return 1;
  }
  return progress::RunProgressCommand(progress::ProgressOptions{line.reset, line.yes}, folder.path,
                                      folder.installed_course, in, out, err);
}

}  // namespace vx
