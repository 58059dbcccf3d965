#pragma once
// The tutor's command line. Without any argument the tutor is the system it
// always was; the options below only choose where it runs, or print a text
// and end. To add an option: give CommandLine a field and kTutorOptions a row.
#include <span>
#include <string>
#include <vector>

namespace vx {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string directory;               // -C DIR: run there as if started there
  std::vector<std::string> operands;   // words that are not options (the tutor takes none)
  // The progress commands (progress/progress_command.h); --report's folders
  // are the operands.
  bool progress = false;
  bool reset = false;
  bool yes = false;
  bool report = false;
  std::string html_file;
};

// One row of the option table. `value_name` is nullptr for an option without
// a value; `record` stores what was given (value is nullptr then).
struct OptionSpec {
  char short_name;         // 0 when there is none
  const char* long_name;   // without the leading "--"
  const char* value_name;
  const char* help;
  void (*record)(CommandLine& line, const char* value);
};

// -h and -V and -C DIR, --help, --version, --directory=DIR or --directory DIR.
extern const std::span<const OptionSpec> kTutorOptions;

// Reads args (without the program name) against `options`. "--" ends the
// options. False with `error` set on an unknown option or a missing value.
bool ParseCommandLine(const std::vector<std::string>& args, std::span<const OptionSpec> options,
                      CommandLine* line, std::string* error);

// The usage text, one line per option of the table.
std::string TutorUsage();

// Exit statuses of the command line (0 for --help and --version).
constexpr int kUsageExitStatus = 2;

}  // namespace vx
