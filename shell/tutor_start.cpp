#include "shell/tutor_start.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/install_paths.h"
#include "files/path_text.h"
#include "console/terminal_text.h"
#include "shell/private_folder.h"

namespace vx {
namespace {

StartDecision End(int status) {
  StartDecision decision;
  decision.exit_status = status;
  return decision;
}

std::string CurrentFolder() {
  const std::string here = CurrentFolderName();
  return here.empty() ? std::string(".") : here;
}

}  // namespace

StartDecision PrepareTutorStart(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string out_text, err_text;
  const StartDecision decision = PrepareTutorStart(args, &out_text, &err_text);
  out << out_text;
  err << err_text;
  return decision;
}

StartDecision PrepareTutorStart(const std::vector<std::string>& args, std::string* out, std::string* err) {
  CommandLine line;
  std::string problem;
  if (!ParseCommandLine(args, kTutorOptions, &line, &problem)) {
    *err += "vxtutor: " + problem + '\n' + TutorUsage();
    return End(kUsageExitStatus);
  }
  if (!line.operands.empty()) {
    *err += "vxtutor: unexpected argument " + line.operands.front() + '\n' + TutorUsage();
    return End(kUsageExitStatus);
  }
  // Without --progress or --report these would be dropped silently and the
  // screen would start instead of what was asked for.
  const char* misplaced = line.reset               ? "--reset goes with --progress"
                          : line.yes               ? "--yes goes with --reset"
                          : !line.html_file.empty() ? "--html goes with --report"
                                                    : nullptr;
  if (misplaced != nullptr && !line.help && !line.version) {
    *err += std::string("vxtutor: ") + misplaced + '\n' + TutorUsage();
    return End(kUsageExitStatus);
  }
  if (line.help) {
    *out += TutorUsage();
    return End(0);
  }
  if (line.version) {
    *out += std::string("vxtutor (VX TUTOR) ") + install::kVersion + '\n';
    return End(0);
  }
  LearnerPlaces places = LearnerPlacesOfThisProcess();
  if (!EnterStartFolder(line, &places, err)) return End(1);
  const LearnerFolder folder = FindLearnerFolder(places);
  if (folder.kind == FolderKind::kNoCourse) {
    *err += NoCourseMessage(places, CurrentFolder());
    return End(1);
  }
  if (folder.kind == FolderKind::kRefused) {
    *err += folder.problem;
    return End(1);
  }
  const PrepareResult prepared = PrepareLearnerFolder(folder);
  if (!prepared.ok) {
    *err += prepared.error;
    return End(1);
  }
  StartDecision decision;
  decision.run = true;
  const std::string notice = StartNotice(folder, prepared);
  if (!notice.empty()) {
    *err += notice;
    decision.notice_shown = true;
  }
  return decision;
}

bool EnterStartFolder(const CommandLine& line, LearnerPlaces* places, std::ostream& err) {
  std::string problem;
  const bool entered = EnterStartFolder(line, places, &problem);
  err << problem;
  return entered;
}

bool EnterStartFolder(const CommandLine& line, LearnerPlaces* places, std::string* err) {
  if (line.directory.empty()) return true;
  // "DIR/" would look through a link at DIR.
  std::string own_name = line.directory;
  while (own_name.size() > 1 && own_name.back() == '/') own_name.pop_back();
  struct stat st;
  const bool is_link = ::lstat(own_name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (::chdir(line.directory.c_str()) != 0) {
    *err += "vxtutor: cannot change to " + TerminalText(line.directory) + ": " + std::strerror(errno) + '\n';
    return false;
  }
  places->given_folder = line.directory;
  places->given_is_link = is_link;
  return true;
}

void PauseForNotice(int timeout_ms) {
  if (::isatty(STDIN_FILENO) == 0) return;
  std::fputs("Press Enter to start.", stderr);
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, timeout_ms) > 0) {
    char line[256];
    const ssize_t ignored = ::read(STDIN_FILENO, line, sizeof line);
    (void)ignored;
  }
  std::fputc('\n', stderr);
}

}  // namespace vx
