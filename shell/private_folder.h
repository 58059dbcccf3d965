#pragma once
// The learner's folder is the learner's alone: a directory (its own name is
// never a symbolic link) owned by the user and writable by no one else, since
// a program put there (VXTEST.EXE) would run as the learner. Folders are
// judged by fstat of an open descriptor, so the folder checked is the one
// used.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace vx {

enum class FolderVerdict {
  kPrivate,       // ours, and no one else may even read it
  kOpenToOthers,  // ours; others may read it (or our own private group may write): made 0700 when used
  kMissing,       // not there yet
  kRefused,       // never used; `problem` says what is wrong and how to fix it
};

struct FolderCheck {
  FolderVerdict verdict = FolderVerdict::kMissing;
  mode_t mode = 0;      // its permission bits
  std::string problem;  // for kRefused: "it belongs to bob, not to you ...", with the fix on the next lines
};

// Judges the open folder `fd`; `shown` names it in the fix ("chmod 700 NAME").
FolderCheck CheckFolderDescriptor(int fd, const std::string& shown);

// Only looks: lstat, then open(O_DIRECTORY|O_NOFOLLOW) and fstat.
FolderCheck CheckFolderPath(const std::string& path, const std::string& shown);

// The refusal of a folder named through a symbolic link.
FolderCheck LinkRefusal(const std::string& shown);

// Opens the existing folder `path` (its own name not followed if a link) and
// checks it. Returns the descriptor (close-on-exec), or -1 with `*problem`.
int OpenCheckedFolder(const std::string& path, const std::string& shown, std::string* problem);

// The same for a full name whose missing folders are made on the way, each
// with mode 0700 and opened without following a link (a link planted as one
// of them is refused); existing folders above it are taken as they are.
// `*created` tells whether the folder itself was made now.
int OpenOrMakeCheckedFolder(const std::string& path, const std::string& shown, bool* created, std::string* problem);

}  // namespace vx
