#pragma once
// Standard input, output and error as streams, made only by the commands
// that use them. <iostream>'s std::cin, std::cout and std::cerr are set up
// at start-up in every program that includes it, with the whole standard
// locale behind them: about half a megabyte of resident pages that the tutor
// on its screen never uses.
#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <istream>
#include <ostream>

namespace vx {

// Like std::cin, std::cout and std::cerr: through C's stdin, stdout and
// stderr, so output left at exit() is still written; the input flushes the
// output before it waits, and errors go out at once.
class StandardStreams {
 public:
  StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  std::istream& in() { return in_; }
  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }

 private:
  __gnu_cxx::stdio_sync_filebuf<char> in_buffer_{stdin};
  __gnu_cxx::stdio_sync_filebuf<char> out_buffer_{stdout};
  __gnu_cxx::stdio_sync_filebuf<char> err_buffer_{stderr};
  std::istream in_{&in_buffer_};
  std::ostream out_{&out_buffer_};
  std::ostream err_{&err_buffer_};
};

}  // namespace vx
