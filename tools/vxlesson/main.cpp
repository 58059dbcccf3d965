// vxlesson: compiles course sources into VXTUTOR.TXT and VXTUTOR.NDX (and
// VX TEST's pair), checks compiled pairs, and unpacks them into sources.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "files/install_paths.h"
#include "tools/vxlesson/build_command.h"
#include "tools/vxlesson/check_command.h"
#include "tools/vxlesson/lint_command.h"
#include "tools/vxlesson/unpack_command.h"

namespace {

constexpr const char* kUsage =
    "usage: vxlesson build COURSE_DIR -o OUT_DIR [--strict] [--quiet]\n"
    "       vxlesson check OUT_DIR\n"
    "       vxlesson unpack OUT_DIR -o COURSE_DIR\n"
    "       vxlesson lint COURSE_DIR [--new-words]\n"
    "       vxlesson COMMAND --help\n"
    "       vxlesson --version\n";

constexpr const char* kBuildHelp =
    "usage: vxlesson build COURSE_DIR -o OUT_DIR [--strict] [--quiet]\n"
    "Compiles the course in COURSE_DIR (opening1.txt, opening2.txt, topics/*.txt,\n"
    "glossary.txt, tests/*.txt) into OUT_DIR/VXTUTOR.TXT, VXTUTOR.NDX, VXTEST.TXT\n"
    "and VXTEST.NDX. Errors are listed as file:line:column: message; on any error\n"
    "nothing is written and the exit status is 1.\n"
    "  --strict  a missing topic or glossary definition is an error, not a warning\n"
    "  --quiet   warnings are not listed\n";

constexpr const char* kCheckHelp =
    "usage: vxlesson check OUT_DIR\n"
    "Reads OUT_DIR/VXTUTOR.TXT and VXTUTOR.NDX (and VX TEST's pair when present)\n"
    "the way the tutor reads them and lists every problem the tutor would take on\n"
    "trust. Exit status 0 when there is none, 1 otherwise.\n";

constexpr const char* kUnpackHelp =
    "usage: vxlesson unpack OUT_DIR -o COURSE_DIR\n"
    "Turns the compiled files in OUT_DIR back into course sources in COURSE_DIR;\n"
    "building those gives back the same files.\n";

int Usage(const std::string& problem, const char* usage) {
  std::cerr << "vxlesson: " << problem << '\n' << usage;
  return 2;
}

bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Splits the arguments into positionals and the value of -o.
bool Split(const std::vector<std::string>& args, std::vector<std::string>* positional,
           std::string* output, bool* strict, bool* quiet, std::string* problem) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) {
        *problem = "-o needs a folder";
        return false;
      }
      *output = args[++i];
    } else if (args[i] == "--strict" && strict != nullptr) {
      *strict = true;
    } else if (args[i] == "--quiet" && quiet != nullptr) {
      *quiet = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      *problem = "unknown option " + args[i];
      return false;
    } else {
      positional->push_back(args[i]);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given", kUsage);
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version" || command == "-V") {
    std::cout << "vxlesson (VX TUTOR) " << vx::install::kVersion << '\n';
    return 0;
  }
  std::vector<std::string> positional;
  std::string output;
  std::string problem;
  bool strict = false;
  bool quiet = false;
  if (command == "build") {
    if (WantsHelp(args)) return std::cout << kBuildHelp, 0;
    if (!Split(args, &positional, &output, &strict, &quiet, &problem)) return Usage(problem, kBuildHelp);
    if (positional.size() != 1 || output.empty())
      return Usage("build needs COURSE_DIR and -o OUT_DIR", kBuildHelp);
    return vx::vxlesson::RunBuild(positional[0], output, strict, quiet, std::cout, std::cerr);
  }
  if (command == "check") {
    if (WantsHelp(args)) return std::cout << kCheckHelp, 0;
    if (!Split(args, &positional, &output, nullptr, nullptr, &problem)) return Usage(problem, kCheckHelp);
    if (positional.size() != 1 || !output.empty()) return Usage("check needs OUT_DIR", kCheckHelp);
    return vx::vxlesson::RunCheck(positional[0], std::cout, std::cerr);
  }
  if (command == "unpack") {
    if (WantsHelp(args)) return std::cout << kUnpackHelp, 0;
    if (!Split(args, &positional, &output, nullptr, nullptr, &problem)) return Usage(problem, kUnpackHelp);
    if (positional.size() != 1 || output.empty())
      return Usage("unpack needs OUT_DIR and -o COURSE_DIR", kUnpackHelp);
    return vx::vxlesson::RunUnpack(positional[0], output, std::cout, std::cerr);
  }
  if (command == "lint") return vx::vxlesson::LintMain(args, std::cout, std::cerr);
  return Usage("unknown command '" + command + "'", kUsage);
}
