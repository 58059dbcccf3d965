#pragma once
// Names that come from outside (a record, a folder, the command line) as
// text a terminal shows and does not obey: a control character or a byte
// that is not UTF-8 is written out as an escape ("\x1b", "\n"), so that a
// name cannot set the window title, clear the screen or forge a line.
#include <string>
#include <string_view>

namespace vx {

std::string TerminalText(std::string_view text);

}  // namespace vx
