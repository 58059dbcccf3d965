#include "progress/learner_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

namespace vx::progress {
namespace {

namespace fs = std::filesystem;

// The folder the tutor makes for a learner, below the home folder.
const std::vector<std::string> kStateTail = {".local", "state", "vxtutor"};

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The parts of the full path a learner may be named from: a record file
// counts by its name without ".REC", the learner folder's own VXTUTOR.REC
// by its folder.
std::vector<std::string> PartsOf(const LearnerPath& learner) {
  std::error_code error;
  fs::path path = fs::absolute(learner.path, error);
  if (error) path = learner.path;
  std::vector<std::string> parts;
  for (const fs::path& part : path.lexically_normal().relative_path())
    if (!part.empty() && part != ".") parts.push_back(part.string());
  if (learner.record_file && !parts.empty()) {
    if (EqualsIgnoringCase(parts.back(), "VXTUTOR.REC")) {
      parts.pop_back();
    } else {
      const fs::path file(parts.back());
      if (file.has_stem() && !file.stem().empty() && EqualsIgnoringCase(file.extension().string(), ".rec"))
        parts.back() = file.stem().string();
    }
  }
  return parts;
}

struct Name {
  std::vector<std::string> parts;
  size_t begin = 0;  // the name is parts[begin, end) joined by '/'
  size_t end = 0;

  std::string Text() const {
    if (end == 0) return "/";  // the root folder
    std::string text;
    for (size_t i = begin; i < end; ++i) text += (i > begin ? "/" : "") + parts[i];
    return text;
  }
};

std::map<std::string, std::vector<Name*>> Clashes(std::vector<Name>& names) {
  std::map<std::string, std::vector<Name*>> by_text;
  for (Name& n : names) by_text[n.Text()].push_back(&n);
  std::erase_if(by_text, [](const auto& entry) { return entry.second.size() < 2; });
  return by_text;
}

// Learner folders of the tutor's own name ("vxtutor", wherever
// XDG_STATE_HOME puts them) drop the parts all of them share at their end,
// keeping at least one part each.
void DropSharedTails(const std::vector<Name*>& group) {
  size_t shortest = group[0]->end;
  for (const Name* n : group) shortest = std::min(shortest, n->end);
  size_t shared = 0;
  while (shared + 1 < shortest) {
    const std::string& part = group[0]->parts[group[0]->end - shared - 1];
    bool all = true;
    for (const Name* n : group) all = all && n->parts[n->end - shared - 1] == part;
    if (!all) break;
    ++shared;
  }
  if (shared == 0) return;
  for (Name* n : group) {
    n->end -= shared;
    n->begin = n->end - 1;
  }
}

}  // namespace

std::vector<std::string> LearnerNames(const std::vector<LearnerPath>& paths) {
  std::vector<Name> names;
  names.reserve(paths.size());
  for (const LearnerPath& p : paths) {
    Name n;
    n.parts = PartsOf(p);
    n.end = n.parts.size();
    if (n.end > kStateTail.size() && std::equal(kStateTail.begin(), kStateTail.end(), n.parts.end() - 3)) n.end -= 3;
    n.begin = n.end == 0 ? 0 : n.end - 1;
    names.push_back(std::move(n));
  }
  for (const auto& [text, group] : Clashes(names))
    if (text == kStateTail.back()) DropSharedTails(group);
  // Each clashing name takes one more part, until none clash or none can.
  for (bool longer = true; longer;) {
    longer = false;
    for (const auto& [text, group] : Clashes(names))
      for (Name* n : group)
        if (n->begin > 0) {
          --n->begin;
          longer = true;
        }
  }
  std::vector<std::string> texts;
  texts.reserve(names.size());
  for (const Name& n : names) texts.push_back(n.Text());
  return texts;
}

}  // namespace vx::progress
