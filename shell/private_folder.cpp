#include "shell/private_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/terminal_text.h"

namespace vx {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::string UserName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : "uid " + std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry != nullptr && entry->gr_name != nullptr ? entry->gr_name : "gid " + std::to_string(gid);
}

// The user's own group as user private groups make it (the primary group,
// named like the user, with no other member), which umask 002 gives write
// leave on every folder the user makes: no one else is in it.
bool IsOwnPrivateGroup(gid_t gid) {
  const passwd* me = ::getpwuid(::geteuid());
  if (me == nullptr || me->pw_gid != gid || me->pw_name == nullptr) return false;
  const std::string name = me->pw_name;
  const group* entry = ::getgrgid(gid);
  if (entry == nullptr || entry->gr_name == nullptr || name != entry->gr_name) return false;
  for (char** member = entry->gr_mem; member != nullptr && *member != nullptr; ++member)
    if (name != *member) return false;
  return true;
}

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The name as a word to paste into a shell.
std::string ShellWord(const std::string& shown) {
  if (!shown.empty() && shown.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                               "0123456789_./+-:,@%~") == std::string::npos &&
      shown[0] != '~')
    return shown;
  std::string word = "'";
  for (const char c : shown) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

FolderCheck Refused(std::string problem) {
  FolderCheck check;
  check.verdict = FolderVerdict::kRefused;
  check.problem = std::move(problem);
  return check;
}

const char kRunsAsYou[] = "A program put in it would run as you.";

FolderCheck OthersMayWrite(const std::string& who, const struct stat& st, const std::string& shown) {
  FolderCheck check = Refused(who + " may write in it (mode " + ModeText(st.st_mode) + ").\n" + kRunsAsYou +
                              " Check what it holds, then make it yours alone:\n  chmod 700 " +
                              ShellWord(TerminalText(shown)));
  check.mode = st.st_mode & 07777;
  return check;
}

// Why the entry `name` in `dir` could not be opened as a folder.
std::string WhyNotAFolder(int dir, const std::string& name) {
  const int error = errno;
  struct stat st;
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) return "link";
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  }
  return std::strerror(error);
}

std::string Describe(const std::string& why, const std::string& shown) {
  if (why == "link") return LinkRefusal(shown).problem;
  return "it cannot be opened: " + why;
}

}  // namespace

FolderCheck LinkRefusal(const std::string& shown) {
  return Refused("it is a symbolic link, which the tutor does not follow to a learner's folder.\n"
                 "Name the folder itself, or remove the link (rm " +
                 ShellWord(TerminalText(shown)) + ") and let the tutor make the folder.");
}

FolderCheck CheckFolderDescriptor(int fd, const std::string& shown) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return Refused(std::string("it cannot be examined: ") + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return Refused("it is not a folder.");
  if (st.st_uid != ::geteuid())
    return Refused("it belongs to " + UserName(st.st_uid) + ", not to you (" + UserName(::geteuid()) + ").\n" +
                   kRunsAsYou + " Use a folder of your own (-C DIR, or XDG_STATE_HOME),\nor have " +
                   UserName(st.st_uid) + " remove it.");
  if ((st.st_mode & S_IWOTH) != 0) return OthersMayWrite("anyone", st, shown);
  if ((st.st_mode & S_IWGRP) != 0 && !IsOwnPrivateGroup(st.st_gid))
    return OthersMayWrite("the members of group " + GroupName(st.st_gid), st, shown);
  FolderCheck check;
  check.mode = st.st_mode & 07777;
  check.verdict = (st.st_mode & 077) != 0 ? FolderVerdict::kOpenToOthers : FolderVerdict::kPrivate;
  return check;
}

FolderCheck CheckFolderPath(const std::string& path, const std::string& shown) {
  struct stat st;
  // Missing, or a file on the way to it: the folder is to be made (and
  // making it says what is in the way).
  if (::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return FolderCheck{};
  const int fd = ::open(path.c_str(), kFolderFlags | O_NOFOLLOW);
  if (fd < 0) return Refused(Describe(WhyNotAFolder(AT_FDCWD, path), shown));
  FolderCheck check = CheckFolderDescriptor(fd, shown);
  ::close(fd);
  return check;
}

int OpenCheckedFolder(const std::string& path, const std::string& shown, std::string* problem) {
  const int fd = ::open(path.c_str(), kFolderFlags | O_NOFOLLOW);
  if (fd < 0) {
    *problem = Describe(WhyNotAFolder(AT_FDCWD, path), shown);
    return -1;
  }
  const FolderCheck check = CheckFolderDescriptor(fd, shown);
  if (check.verdict != FolderVerdict::kRefused) return fd;
  ::close(fd);
  *problem = check.problem;
  return -1;
}

int OpenOrMakeCheckedFolder(const std::string& path, const std::string& shown, bool* created, std::string* problem) {
  *created = false;
  std::vector<std::string> parts;
  for (size_t start = 0; start < path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (path.empty() || path[0] != '/' || parts.empty()) {
    *problem = "it is not a full name.";
    return -1;
  }
  int dir = ::open("/", kFolderFlags);
  std::string so_far;
  bool making = false;  // from here on every folder is one we made
  for (size_t i = 0; i < parts.size() && dir >= 0; ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    so_far += "/" + part;
    // A folder that was there is taken as it is (a home folder's .local may
    // well be a link); the learner folder itself and what we make are not.
    int flags = kFolderFlags | (last || making ? O_NOFOLLOW : 0);
    int next = ::openat(dir, part.c_str(), flags);
    if (next < 0 && errno == ENOENT) {
      if (::mkdirat(dir, part.c_str(), 0700) == 0) {
        making = true;
        *created = last;
      } else if (errno != EEXIST) {
        *problem = "cannot create the folder " + TerminalText(so_far) + ": " + std::strerror(errno);
        ::close(dir);
        return -1;
      }
      next = ::openat(dir, part.c_str(), flags | O_NOFOLLOW);
    }
    if (next < 0) {
      const std::string why = WhyNotAFolder(dir, part);
      *problem = last ? Describe(why, shown)
                      : "the folder " + TerminalText(so_far) + " on the way to it " +
                            (why == "link" ? std::string("is a symbolic link") : "cannot be opened: " + why) + ".";
      ::close(dir);
      return -1;
    }
    ::close(dir);
    dir = next;
  }
  if (dir < 0) {
    *problem = std::string("cannot open /: ") + std::strerror(errno);
    return -1;
  }
  const FolderCheck check = CheckFolderDescriptor(dir, shown);
  if (check.verdict != FolderVerdict::kRefused) return dir;
  ::close(dir);
  *problem = check.problem;
  return -1;
}

}  // namespace vx
