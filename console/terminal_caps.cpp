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

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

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
  caps.cup = Capability("cup");
  caps.clear = Capability("clear");
  caps.civis = Capability("civis");
  caps.cnorm = Capability("cnorm");
  caps.sgr0 = Capability("sgr0");
  caps.bold = Capability("bold");
  caps.blink = Capability("blink");
  caps.underline = Capability("smul");
  caps.reverse = Capability("rev");
  caps.setaf = Capability("setaf");
  caps.setab = Capability("setab");
  caps.smcup = Capability("smcup");
  caps.rmcup = Capability("rmcup");
  caps.smkx = Capability("smkx");
  caps.rmkx = Capability("rmkx");
  caps.rmam = Capability("rmam");
  caps.smam = Capability("smam");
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
  return value == nullptr ? std::string() : std::string(value);
}

std::string Param(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  const char* value = tiparm(format.c_str(), a, b);
  return value == nullptr ? std::string() : std::string(value);
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

}  // namespace vx
