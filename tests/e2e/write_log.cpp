// libvxwritelog.so: preloaded into a program (LD_PRELOAD), appends one line
// per write(2) to its standard output, with the count written, to the file
// named by VX_WRITE_LOG. The frame tests count a program's writes with it.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction RealWrite() {
  static WriteFunction real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return real;
}

int LogFd() {
  static int fd = [] {
    const char* name = std::getenv("VX_WRITE_LOG");
    return name == nullptr ? -1 : ::open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }();
  return fd;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  const ssize_t written = RealWrite()(fd, data, size);
  if (fd == STDOUT_FILENO && LogFd() >= 0) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%zd\n", written);
    if (n > 0) RealWrite()(LogFd(), line, static_cast<size_t>(n));
  }
  return written;
}
