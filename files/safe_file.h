#pragma once
// File primitives for the data files that must survive a failing disk and
// hostile file system objects. Reads take regular files only and never
// block; writes replace a file whole or leave it as it was.
//
// Every system call here goes through a fault layer that tests can arm to
// make the N-th read, write, sync, rename or open fail.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Opens an existing data file with open(2) flags O_RDONLY or O_RDWR (other
// flags are not accepted): close-on-exec, without blocking on a FIFO or a
// device, and only when it is a regular file. Returns the descriptor, or -1
// with errno set (EINVAL for anything but a regular file).
int OpenDataFileDescriptor(const std::string& path, int access);

// The whole regular file at `path`, read up to the size it has when opened.
// False with errno set when it cannot be opened or read, or is larger than
// `limit` (EFBIG).
bool ReadWholeFile(const std::string& path, size_t limit, std::string* bytes);

// Whether ReplaceFile may fall back on rewriting the file in place when its
// folder cannot take a temporary file.
enum class InPlace { kNever, kWhenFolderIsReadOnly };

// Makes the file at `path` hold exactly `bytes`: written to a new file in the
// same folder, synced, and renamed over the old one. A symbolic link at
// `path` is replaced, never written through. An existing regular file must
// be writable by us (a read-only file stays refused, as it would be for an
// in-place write). Anything else at `path` (a directory, FIFO, device) is
// refused untouched. With InPlace::kWhenFolderIsReadOnly, a writable regular
// file in a folder we cannot write is overwritten from its start instead
// (not shortened), checked and synced. Returns 0, or the errno of the first
// failure; on failure the old file is as it was (the temporary is removed)
// and nothing else is removed.
int ReplaceFile(const std::string& path, std::string_view bytes, InPlace in_place);

// Writes `bytes` to a new file beside `path` (same folder, a name of its own
// created exclusively, so nothing planted there is followed), synced, with
// mode 0666 less the umask. Returns 0 and its name, or the errno (nothing is
// left behind then). The caller renames it into place or removes it.
int WriteTemporaryBeside(const std::string& path, std::string_view bytes, std::string* temporary);

// The temporaries above are named ".NAME.new<pid>.<n>" beside NAME: the
// writer's process id is in the name, so that a later start can tell one that
// a killed process left behind from one still being written.
// The writer's pid of a file so named, or 0 when `file_name` (a name without
// a folder) is not one of ours.
pid_t TemporaryWriter(std::string_view file_name);

// True when no running process can still be writing a temporary whose writer
// is `writer` (0: unknown) and which was last changed at `modified`: the
// writer is gone, or the file is older than an hour (a pid may be reused).
bool TemporaryIsStale(pid_t writer, std::time_t modified, std::time_t now);

// Removes from the open folder `folder` the regular files named as our
// temporaries that no running process can still be writing, and those for
// which `also_by_age` says yes once they are older than an hour (names an
// earlier version gave without a pid). Returns how many went.
int RemoveStaleTemporaries(int folder, bool (*also_by_age)(std::string_view name));

// ReplaceFile, asking `retry` after each EIO whether to write the whole file
// again; any other failure, or no retry, returns its errno.
int ReplaceFileRetrying(const std::string& path, std::string_view bytes, InPlace in_place,
                        const std::function<bool()>& retry);

// The retry question of a data file: its own I/O error handler (the
// critical-error prompt once the tutor has installed it), asked about a write.
template <typename File>
std::function<bool()> RetryOf(const File& file) {
  return [&file] { return file.error_handler() && file.error_handler()("write"); };
}

// ---------------------------------------------------------------- testing

// One injected failure: the `nth` call (counted from 1 since the fault was
// set) of `operation` ("open", "read", "write", "fsync", "rename") fails with
// `error`. With `short_count`, that call first moves half of its bytes and
// reports them, and the call after it fails with `error`, as a disk filling
// mid-write does. With `sticky`, every later call of the operation fails too.
struct IoFault {
  std::string operation;
  int nth = 1;
  int error = 0;
  bool short_count = false;
  bool sticky = false;
};
// Arms one fault (none: disarms all).
void SetIoFaultForTesting(std::optional<IoFault> fault);
// Arms one more beside those armed; each counts its calls on its own.
void AddIoFaultForTesting(IoFault fault);
// True once the fault armed by SetIoFaultForTesting has fired.
bool IoFaultFired();

}  // namespace vx
