#include "shell/command_line.h"

#include <string_view>

namespace vx {
namespace {

constexpr OptionSpec kOptionTable[] = {
    {'C', "directory", "DIR", "run in DIR as if started there",
     [](CommandLine& line, const char* value) { line.directory = value; }},
    {'h', "help", nullptr, "show this help and end",
     [](CommandLine& line, const char*) { line.help = true; }},
    {'V', "version", nullptr, "show the version and end",
     [](CommandLine& line, const char*) { line.version = true; }},
    {0, "progress", nullptr, "show the learner's progress and end",
     [](CommandLine& line, const char*) { line.progress = true; }},
    {0, "reset", nullptr, "with --progress: start the record afresh",
     [](CommandLine& line, const char*) { line.reset = true; }},
    {0, "yes", nullptr, "with --reset: without asking",
     [](CommandLine& line, const char*) { line.yes = true; }},
    {0, "report", nullptr, "show a table of the learner folders given after it",
     [](CommandLine& line, const char*) { line.report = true; }},
    {0, "html", "FILE", "with --report: write it as an HTML page too",
     [](CommandLine& line, const char* value) { line.html_file = value; }},
};

const OptionSpec* FindLong(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options)
    if (name == option.long_name) return &option;
  return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> options, char name) {
  for (const OptionSpec& option : options)
    if (option.short_name != 0 && option.short_name == name) return &option;
  return nullptr;
}

}  // namespace

const std::span<const OptionSpec> kTutorOptions{kOptionTable};

bool ParseCommandLine(const std::vector<std::string>& args, std::span<const OptionSpec> options,
                      CommandLine* line, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      line->operands.insert(line->operands.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      return true;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      line->operands.push_back(arg);
      continue;
    }
    const bool is_long = arg[1] == '-';
    const OptionSpec* option = nullptr;
    std::string value;
    bool has_value = false;
    if (is_long) {
      const size_t equals = arg.find('=');
      option = FindLong(options, std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos
                                                                                             : equals - 2));
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
        has_value = true;
      }
    } else {
      // One short option a word; its value may follow at once (-CDIR).
      option = FindShort(options, arg[1]);
      if (arg.size() > 2) {
        value = arg.substr(2);
        has_value = true;
      }
    }
    if (option == nullptr || (has_value && option->value_name == nullptr)) {
      *error = "unknown option " + arg;
      return false;
    }
    if (option->value_name != nullptr && !has_value) {
      if (i + 1 >= args.size()) {
        *error = "option " + arg + " needs " + option->value_name;
        return false;
      }
      value = args[++i];
    }
    if (option->value_name != nullptr && value.empty()) {
      *error = "option " + arg + " needs " + option->value_name;
      return false;
    }
    option->record(*line, option->value_name != nullptr ? value.c_str() : nullptr);
  }
  return true;
}

std::string TutorUsage() {
  std::string text =
      "usage: vxtutor [OPTION]...\n"
      "The VX TUTOR course on this terminal. Started in a folder that holds\n"
      "VXTUTOR.TXT and VXTUTOR.NDX (or finds them along PATH) it runs there;\n"
      "otherwise in a learner folder, which gets a copy of the installed course:\n"
      "DIR of -C DIR, or else the learner's own, $XDG_STATE_HOME/vxtutor\n"
      "(~/.local/state/vxtutor). A learner folder must be the learner's alone.\n";
  for (const OptionSpec& option : kTutorOptions) {
    std::string names = "  ";
    names += option.short_name != 0 ? std::string("-") + option.short_name + ", " : "    ";
    names += "--";
    names += option.long_name;
    if (option.value_name != nullptr) names += std::string("=") + option.value_name;
    if (names.size() < 24) names.resize(24, ' ');
    else names += "  ";
    text += names + option.help + "\n";
  }
  return text;
}

}  // namespace vx
