#pragma once
// Runs a file operation under every single injected fault of the safe file
// layer: each operation kind, EIO and ENOSPC, a plain failure and a short
// count, at every call the operation makes.
#include <cerrno>
#include <functional>
#include <string>

#include "files/safe_file.h"

namespace vx::testing {

// `run` sets up, performs and checks one attempt; it is called with the
// fault armed, and again with the next call failing until a run passes
// without the fault firing.
inline void ForEachIoFault(const std::function<void(const IoFault&)>& run) {
  for (const char* operation : {"open", "read", "write", "fsync", "rename"}) {
    for (int error : {EIO, ENOSPC}) {
      for (bool short_count : {false, true}) {
        if (short_count && std::string(operation) != "read" && std::string(operation) != "write") continue;
        for (int nth = 1;; ++nth) {
          const IoFault fault{operation, nth, error, short_count};
          SetIoFaultForTesting(fault);
          run(fault);
          const bool fired = IoFaultFired();
          SetIoFaultForTesting(std::nullopt);
          if (!fired) break;
        }
      }
    }
  }
}

inline std::string Describe(const IoFault& f) {
  return f.operation + " #" + std::to_string(f.nth) + (f.error == EIO ? " EIO" : " ENOSPC") +
         (f.short_count ? " short" : "");
}

}  // namespace vx::testing
