#include "console/terminal_caps.h"

#include <curses.h>
#include <term.h>

namespace vx {
namespace {

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// The length of a padding mark "$<5>", "$<2.5*/>" at `at`, or 0 when the
// text there is not one (tputs sends such text as it stands).
size_t PaddingLength(const std::string& s, size_t at) {
  if (s.compare(at, 2, "$<") != 0) return 0;
  size_t i = at + 2;
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
  }
  while (i < s.size() && (s[i] == '*' || s[i] == '/')) ++i;
  return digits && i < s.size() && s[i] == '>' ? i + 1 - at : 0;
}

// A capability as it goes to the terminal: padding is removed.
std::string Loaded(const char* name) { return StripPadding(Capability(name)); }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string StripPadding(const std::string& capability) {
  std::string out;
  out.reserve(capability.size());
  for (size_t at = 0; at < capability.size();) {
    const size_t padding = PaddingLength(capability, at);
    if (padding > 0) {
      at += padding;
    } else {
      out += capability[at++];
    }
  }
  return out;
}

TerminfoCheck CheckTerminfo(const char* term, int fd) {
  int error = 0;
  if (setupterm(term, fd, &error) != OK) return TerminfoCheck::kNoEntry;
  const bool addressable = !Capability("cup").empty() && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  cur_term = nullptr;
  return addressable ? TerminfoCheck::kUsable : TerminfoCheck::kNoCursorAddressing;
}

bool SetUpNamedTerminfo(const char* term) {
  int error = 0;
  return setupterm(term, -1, &error) == OK;
}

void ReleaseTerminfo() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

TerminalCaps LoadTerminalCaps() {
  TerminalCaps caps;
  caps.cup = Loaded("cup");
  caps.clear = Loaded("clear");
  caps.civis = Loaded("civis");
  caps.cnorm = Loaded("cnorm");
  caps.sgr0 = Loaded("sgr0");
  caps.bold = Loaded("bold");
  caps.blink = Loaded("blink");
  caps.underline = Loaded("smul");
  caps.reverse = Loaded("rev");
  caps.setaf = Loaded("setaf");
  caps.setab = Loaded("setab");
  caps.smcup = Loaded("smcup");
  caps.rmcup = Loaded("rmcup");
  caps.smkx = Loaded("smkx");
  caps.rmkx = Loaded("rmkx");
  caps.rmam = Loaded("rmam");
  caps.smam = Loaded("smam");
  caps.bce = TerminfoFlag("bce");
  caps.color_count = tigetnum("colors");
  // setaf of an ECMA-48 terminal is "\E[3%p1%dm" or a form with 38;5.
  caps.ansi_sgr = StartsWith(caps.setaf, "\033[") && StartsWith(caps.setab, "\033[") &&
                  caps.setaf.back() == 'm' && caps.setab.back() == 'm';
  return caps;
}

std::string Param(const std::string& format, int a) {
  if (format.empty()) return {};
  const char* value = tiparm(format.c_str(), a);
  return value == nullptr ? std::string() : StripPadding(value);
}

std::string Param(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  const char* value = tiparm(format.c_str(), a, b);
  return value == nullptr ? std::string() : StripPadding(value);
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string TerminfoString(const char* name) { return Loaded(name); }

}  // namespace vx
