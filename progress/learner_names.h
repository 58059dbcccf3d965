#pragma once
// The names of the learners in a class report, from the paths the teacher
// gave: each is named by the shortest trailing part of its path that tells
// it apart from the others.
//
//   class/anna, class/ben                          -> anna, ben
//   /home/alice/.local/state/vxtutor, /home/bob/...  -> alice, bob
//   /srv/alice/state/vxtutor, /srv/bob/state/vxtutor -> alice, bob
//   class1/anna, class2/anna                       -> class1/anna, class2/anna
//   records/carl.REC, class/dora/VXTUTOR.REC       -> carl, dora
//
// The tutor's own folder, ".local/state/vxtutor", is named after the home
// folder it is in; folders named "vxtutor" (XDG_STATE_HOME elsewhere) that
// would share a name leave out the parts they all share at the end. Where
// names still clash, each clashing name takes one more part from before it.
// Folder owners are not used: in a class folder one teacher owns every
// learner's folder.
#include <string>
#include <vector>

namespace vx::progress {

struct LearnerPath {
  std::string path;
  bool record_file = false;  // a record file rather than a learner folder
};

std::vector<std::string> LearnerNames(const std::vector<LearnerPath>& paths);

}  // namespace vx::progress
