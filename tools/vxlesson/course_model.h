#pragma once
// A course as the tool understands it after reading the sources.
#include <array>
#include <string>
#include <vector>

#include "formats/opening_screen.h"
#include "formats/topic_tables.h"
#include "tools/vxlesson/markup.h"

namespace vx::vxlesson {

constexpr int kTermCount = kGlossaryTermCount;
constexpr int kMaxRowCells = 79;
constexpr int kLastPageRow = 22;     // screen row of the page area's last row
constexpr int kLabelRowCells = 64;   // row 22 leaves room for the page label
constexpr int kFreshFirstRow = 2;
constexpr int kMinContinueRow = 6;   // lower rows read as fresh pages when paging back
constexpr int kMaxAnswers = 14;
constexpr int kAnswerCapacity = 42;
constexpr int kMaxTopicPages = 274;
constexpr int kMaxVariantBytes = 14000;
constexpr int kKeyboardMenu = 1, kKeyboardItem = 2;          // "Keyboard", Hardware Information
constexpr int kInstallMenu = 0, kInstallItem = 5;            // "Keyboard Installation"
constexpr int kVariantSlots[3] = {6, 7, 8};                  // TopicOffsets[0][6..8]

enum class PageType { kPlain, kQuestion, kKeyboard };

struct PageRow {
  bool stop = false;  // an @stop: a row-start mark before the next row
  std::vector<Cell> cells;
  int line = 0;
};

struct Page {
  PageType type = PageType::kPlain;
  int continue_row = 0;  // 0 for a fresh page
  int field_row = 0;     // 0-based screen row and column of the answer field
  int field_column = 0;
  std::vector<std::string> answers;  // code page 437, as stored
  std::vector<PageRow> rows;
  std::string file;
  int line = 0;

  int FirstRow() const { return continue_row == 0 ? kFreshFirstRow : continue_row; }
};

struct Topic {
  int menu = -1;      // -1 for a keyboard variant
  int position = 0;   // 1-based item position, or the variant number
  std::vector<Page> pages;
  std::string file;
  int line = 0;
};

struct Course {
  std::array<std::vector<std::string>, 2> opening;  // 21 lines each, code page 437
  std::vector<Topic> topics;                        // in source order
  std::array<Topic, 3> variants;                    // pages empty when not given
  std::array<std::vector<std::string>, kTermCount> definitions;  // wrapped lines
  std::array<bool, kTermCount> has_definition{};
};

}  // namespace vx::vxlesson
