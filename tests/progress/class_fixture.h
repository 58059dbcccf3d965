#pragma once
// A small course index and a class of three learners for the progress
// reports: anna read all of Hardware through its sequence and took tests,
// ben read some of DOS (his record has a damaged line and a page of an older
// course), carl has done nothing.
//
// The course: Hardware menu 1 items 2 (3 pages) and 3 (2 pages), menu 8
// item 2 (4 pages), sequence menu 1 item 1 over all 9; DOS menu 5 item 2
// (3 pages), menu 2 item 3 (2 pages), sequence menu 2 item 1 over all 5;
// Software menu 3 items 2 (2 pages) and 3 (1 page).
#include <map>
#include <string>
#include <utility>

#include "tests/shell/temp_dir.h"
#include "tests/support/hermetic_home.h"

namespace vx::testing {

struct ClassFixture {
  HermeticHome home;
  TempDir dir;

  static std::string Index() {
    // (menu, item from 1) -> (offset, pages)
    const std::map<std::pair<int, int>, std::pair<int, int>> topics = {
        {{1, 1}, {1000, 9}}, {{1, 2}, {1000, 3}}, {{1, 3}, {1300, 2}}, {{8, 2}, {1500, 4}},
        {{2, 1}, {2000, 5}}, {{5, 2}, {2000, 3}}, {{2, 3}, {2300, 2}},
        {{3, 2}, {3000, 2}}, {{3, 3}, {3200, 1}},
    };
    std::string text;
    for (int pass = 0; pass < 2; ++pass)
      for (int menu = 0; menu < 18; ++menu)
        for (int item = 1; item <= 18; ++item) {
          const auto t = topics.find({menu, item});
          text += std::to_string(t == topics.end() ? 0 : pass == 0 ? t->second.first : t->second.second) + "\n";
        }
    for (int i = 0; i < 268; ++i) text += "0\n";
    return text;
  }

  static constexpr const char* kAnna =
      "2026-12-01T09:00:00Z topic-opened menu=1 item=1 page=1;\n"
      "2026-12-01T09:00:00Z page-shown menu=1 item=1 page=1;\n"
      "2026-12-01T09:01:00Z page-shown menu=1 item=1 page=2;\n"
      "2026-12-01T09:01:30Z question menu=1 item=1 page=2 result=right tries=1;\n"
      "2026-12-01T09:02:00Z page-shown menu=1 item=1 page=3;\n"
      "2026-12-01T09:03:00Z page-shown menu=1 item=1 page=4;\n"
      "2026-12-01T09:04:00Z page-shown menu=1 item=1 page=5;\n"
      "2026-12-01T09:05:00Z page-shown menu=1 item=1 page=6;\n"
      "2026-12-01T09:06:00Z page-shown menu=1 item=1 page=7;\n"
      "2026-12-01T09:07:00Z page-shown menu=1 item=1 page=8;\n"
      "2026-12-01T09:07:30Z question menu=1 item=1 page=8 result=shown tries=1;\n"
      "2026-12-01T09:08:00Z page-shown menu=1 item=1 page=9;\n"
      "2026-12-01T09:09:00Z topic-finished menu=1 item=1 page=9;\n"
      "2026-12-01T09:10:00Z test name=HARDWARE right=1 total=2 missed=2;\n"
      "2026-12-02T10:00:00Z test name=DOS right=4 total=4 missed=-;\n"
      "2026-12-03T10:00:00Z test name=DOS right=3 total=4 missed=1;\n"
      "2026-12-03T11:00:00Z topic-opened menu=1 item=3 page=1;\n"
      "2026-12-03T11:00:00Z page-shown menu=1 item=3 page=1;\n"
      "2026-12-03T11:01:00Z page-shown menu=1 item=3 page=2;\n";

  static constexpr const char* kBen =
      "2026-12-02T08:00:00Z topic-opened menu=2 item=3 page=1;\n"
      "2026-12-02T08:00:00Z page-shown menu=2 item=3 page=1;\n"
      "2026-12-02T08:01:00Z page-shown menu=2 item=3 page=2;\n"
      "2026-12-02T08:01:30Z question menu=2 item=3 page=2 result=right tries=2;\n"
      "2026-12-02T08:02:00Z topic-finished menu=2 item=3 page=2;\n"
      "2026-12-02T08:03:00Z topic-opened menu=5 item=2 page=1;\n"
      "2026-12-02T08:03:00Z page-shown menu=5 item=2 pa\n"
      "2026-12-02T08:03:00Z page-shown menu=5 item=2 page=1;\n"
      "2026-12-02T08:04:00Z page-shown menu=3 item=5 page=1;\n"
      "2026-12-02T08:05:00Z test name=SOFTWARE right=0 total=3 missed=1,2,3;\n";

  // anna resumes the Keyboard topic (menu 1, item 3) on its page 2.
  static std::string AnnaSession() {
    std::string s;
    for (int menu = 0; menu < 18; ++menu) s += menu == 1 ? "3 " : "1 ";
    return s + "2 1 3 2 1300 1400 ";
  }

  ClassFixture() {
    for (const char* name : {"anna", "ben", "carl"}) {
      const std::string folder = dir.Dir(name);
      TempDir::Write(folder + "/VXTUTOR.NDX", Index());
    }
    TempDir::Write(Folder("anna") + "/VXTUTOR.REC", kAnna);
    TempDir::Write(Folder("anna") + "/VXTUTOR.DEF", AnnaSession());
    TempDir::Write(Folder("ben") + "/VXTUTOR.REC", kBen);
  }
  std::string Folder(const std::string& name) const { return dir.root() + "/" + name; }
};

}  // namespace vx::testing
