#pragma once
// File names as text, the few things the tutor's start does with them, in
// the forms std::filesystem::path gives (its tests compare the two). The
// tutor's own path leaves std::filesystem out: its code and set-up cost
// resident pages in every running tutor.
#include <string>
#include <string_view>

namespace vx {

// std::filesystem::path(path).lexically_normal().string(): no "." and no
// "name/..", one '/' between names, "." for nothing left.
std::string LexicallyNormal(std::string_view path);
// std::filesystem::path(path).parent_path().string(): "" for a bare name.
std::string ParentFolder(std::string_view path);
// `name` within `folder`, as std::filesystem::path's operator/ joins them.
std::string JoinPath(std::string_view folder, std::string_view name);
// The current folder's full name; "" when it cannot be told.
std::string CurrentFolderName();
// What the symbolic link at `path` holds; "" when it is none or unreadable.
std::string ReadLinkText(const char* path);

}  // namespace vx
