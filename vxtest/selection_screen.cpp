#include "vxtest/selection_screen.h"

#include <string>

#include "console/key_codes.h"
#include "vxtest/vxtest_frame.h"

namespace vx::vxtest {
namespace {

constexpr int kItemCount = 5;
constexpr const char* kItemTexts[kItemCount] = {
    "Hardware test", "DOS test", "Software test", "Return to VX TUTOR", "Quit VX TUTOR",
};
// A gap separates the tests from the ways out.
constexpr int kItemRows[kItemCount] = {8, 10, 12, 15, 17};
constexpr int kItemColumn = 22;
constexpr int kItemWidth = 36;

std::string ItemLine(int item, const testbank::Banks& banks) {
  std::string line = std::string(" ") + kItemTexts[item];
  if (item < testbank::kAreaCount) {
    const size_t n = banks[item].questions.size();
    const std::string count = n == 0 ? "no questions" : std::to_string(n) + (n == 1 ? " question" : " questions");
    line.resize(kItemWidth - 1 - count.size(), ' ');
    line += count;
  }
  line.resize(kItemWidth, ' ');
  return line;
}

void DrawItems(Console& con, const ColorScheme& colors, const testbank::Banks& banks, int bar) {
  for (int i = 0; i < kItemCount; ++i) {
    con.PutText(Offset(kItemRows[i], kItemColumn), ItemLine(i, banks).c_str(),
                i == bar ? colors.cursor : colors.text);
  }
}

}  // namespace

SelectionItem ChooseTest(Console& con, const ColorScheme& colors, const testbank::Banks& banks) {
  DrawTestTitle(con, colors, "");
  ClearContent(con, colors);
  DrawTestHelp(con, colors, Help::kSelection);
  con.PutText(Offset(4, kItemColumn), "Choose a test:", colors.selection);
  int bar = 0;
  for (;;) {
    DrawItems(con, colors, banks, bar);
    const int key = con.ReadKey();
    if (key == key::kEnter) return static_cast<SelectionItem>(bar);
    if (key == key::kEsc) return kReturnItem;
    // The bar wraps, as in the tutor's menus.
    if (key == key::kUp) bar = (bar + kItemCount - 1) % kItemCount;
    if (key == key::kDown) bar = (bar + 1) % kItemCount;
  }
}

}  // namespace vx::vxtest
