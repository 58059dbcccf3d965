// The browser edition's entry: the learner's folder in the browser's storage
// prepared from the course the site brings, then the tutor as on a terminal.
#include <string>

#include "console/console.h"
#include "shell/learner_folder.h"
#include "shell/main_sequence.h"
#include "shell/tutor.h"
#include "web/web_platform.h"

namespace {

// Where page.js puts the site's course (read-only); the learner folder is
// $XDG_STATE_HOME/vxtutor, which page.js keeps in IndexedDB.
constexpr const char kSiteCourse[] = "/course";

// A new site brings a new course: the learner's copy is replaced and the
// saved place set aside, as when a new install replaces a course.
bool EnterLearnerFolder() {
  vx::LearnerPlaces places = vx::LearnerPlacesOfThisProcess();
  places.installed_course = kSiteCourse;
  const vx::LearnerFolder folder = vx::FindLearnerFolder(places);
  if (folder.kind == vx::FolderKind::kNoCourse) {
    vx::ShowPageNotice(vx::NoCourseMessage(places, "/"));
    return false;
  }
  if (folder.kind == vx::FolderKind::kRefused) {
    vx::ShowPageNotice(folder.problem);
    return false;
  }
  // Checks the folder, enters it and copies the course when needed.
  const vx::PrepareResult prepared = vx::PrepareLearnerFolder(folder);
  if (!prepared.ok) {
    vx::ShowPageNotice(prepared.error);
    return false;
  }
  const std::string notice = vx::StartNotice(folder, prepared);
  if (!notice.empty()) vx::ShowPageNotice(notice);
  return true;
}

}  // namespace

int main() {
  if (!EnterLearnerFolder()) return 1;
  vx::WebPlatform platform;
  vx::Console console(platform);
  vx::Tutor tutor(console);
  vx::RunTutor(tutor);
}
