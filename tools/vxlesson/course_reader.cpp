#include "tools/vxlesson/course_reader.h"

#include <algorithm>
#include <system_error>

#include "tools/vxlesson/glossary_parser.h"
#include "tools/vxlesson/opening_screens.h"
#include "tools/vxlesson/source_text.h"
#include "tools/vxlesson/topic_parser.h"

namespace vx::vxlesson {

namespace {

std::string Shown(const std::filesystem::path& dir, const std::string& relative) {
  return (dir / relative).string();
}

}  // namespace

void ReadCourse(const std::filesystem::path& dir, Course* course, Diagnostics& diags) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int screen = 0; screen < 2; ++screen) {
    const std::string rel = screen == 0 ? "opening1.txt" : "opening2.txt";
    SourceText text;
    if (!fs::exists(dir / rel, ec)) {
      // Written by someone else while the course grows: an empty screen until then.
      diags.Warning(Shown(dir, rel), 0, 0, "missing: the opening screen is left empty");
      course->opening[screen].assign(kOpeningLines, "");
      continue;
    }
    if (LoadSourceText(dir / rel, Shown(dir, rel), &text, diags))
      ParseOpeningScreen(text, screen, course, diags);
  }

  std::vector<std::string> topic_files;
  for (fs::directory_iterator it(dir / "topics", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".txt")
      topic_files.push_back(it->path().filename().string());
  }
  std::sort(topic_files.begin(), topic_files.end());
  for (const std::string& file : topic_files) {
    SourceText text;
    const std::string rel = "topics/" + file;
    if (LoadSourceText(dir / rel, Shown(dir, rel), &text, diags)) ParseTopicFile(text, course, diags);
  }

  if (fs::exists(dir / "glossary.txt", ec)) {
    SourceText text;
    if (LoadSourceText(dir / "glossary.txt", Shown(dir, "glossary.txt"), &text, diags))
      ParseGlossary(text, course, diags);
  }
}

}  // namespace vx::vxlesson
