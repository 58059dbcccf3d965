#include "files/path_text.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vx {
namespace {

// The names between the slashes; an empty last one when the path ends in a
// slash after a name.
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (slash != 0) names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    const size_t more = path.find_first_not_of('/');
    path.remove_prefix(more == std::string_view::npos ? path.size() : more);
    if (path.empty() && !names.empty()) names.push_back("");
  }
  return names;
}

// Applies one name to the normal form so far; `ends_open` is true when the
// form ends in a slash.
void Apply(std::string_view name, bool rooted, std::vector<std::string_view>* kept, bool* ends_open) {
  if (name == "." || name.empty()) {
    *ends_open = !kept->empty() && kept->back() != "..";
  } else if (name == "..") {
    if (!kept->empty() && kept->back() != "..") {
      kept->pop_back();
      *ends_open = !kept->empty() && kept->back() != "..";
    } else if (!rooted) {
      kept->push_back(name);
      *ends_open = false;
    }
  } else {
    kept->push_back(name);
    *ends_open = false;
  }
}

}  // namespace

std::string LexicallyNormal(std::string_view path) {
  // Slashes alone stay as they are, as the library leaves them.
  if (path.find_first_not_of('/') == std::string_view::npos) return std::string(path);
  const bool rooted = path[0] == '/';
  std::vector<std::string_view> kept;
  bool ends_open = false;
  for (const std::string_view name : Names(path)) Apply(name, rooted, &kept, &ends_open);
  std::string text = rooted ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) text += '/';
    text += kept[i];
  }
  if (ends_open) text += '/';
  return text.empty() ? "." : text;
}

std::string ParentFolder(std::string_view path) {
  if (path.find_first_not_of('/') == std::string_view::npos) return std::string(path);  // as LexicallyNormal
  const size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return "";
  const size_t end = path.find_last_not_of('/', slash);
  // Only slashes before the last name: the root.
  if (end == std::string_view::npos) return "/";
  return std::string(path.substr(0, end + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (!name.empty() && name[0] == '/') return std::string(name);
  if (folder.empty() || folder.back() == '/') return std::string(folder) + std::string(name);
  return std::string(folder) + "/" + std::string(name);
}

std::string CurrentFolderName() {
  std::string name(256, '\0');
  while (::getcwd(name.data(), name.size()) == nullptr) {
    if (errno != ERANGE) return "";
    name.resize(name.size() * 2);
  }
  name.resize(name.find('\0'));
  return name;
}

std::string ReadLinkText(const char* path) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t got = ::readlink(path, text.data(), text.size());
    if (got < 0) return "";
    if (static_cast<size_t>(got) < text.size()) {
      text.resize(static_cast<size_t>(got));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

}  // namespace vx
