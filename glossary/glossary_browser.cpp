#include "glossary/glossary_browser.h"

#include "console/key_codes.h"
#include "console/saved_region.h"
#include "glossary/definition_display.h"
#include "glossary/glossary_window.h"

namespace vx {
namespace {

constexpr int kSavedFirstRow = 3;
constexpr int kSavedRows = 20;  // rows 3 to 22; the caller redraws 23 and 24
constexpr int kLastTerm = kGlossaryTermCount - 1;
constexpr int kLastListRow = kGlossaryListRows - 1;
constexpr int kPageSteps = 16;

// selected == top + bar_row at every moment; the bottom row shows top + 16.
struct ListState {
  int selected = 0;
  int top = 0;
  int bar_row = 0;
};

void StepUp(Tutor& tutor, ListState& s) {
  if (s.bar_row == 0 && s.top > 0) {
    --s.selected;
    --s.top;
    WriteGlossaryList(tutor.con, s.top);
  } else if (s.bar_row > 0) {
    --s.selected;
    MoveGlossaryBar(tutor.con, tutor.colors, s.bar_row - 1, s.bar_row);
    --s.bar_row;
  }
}

void StepDown(Tutor& tutor, ListState& s) {
  if (s.bar_row == kLastListRow && s.top + kLastListRow != kLastTerm) {
    ++s.selected;
    ++s.top;
    WriteGlossaryList(tutor.con, s.top);
  } else if (s.bar_row < kLastListRow) {
    ++s.selected;
    MoveGlossaryBar(tutor.con, tutor.colors, s.bar_row + 1, s.bar_row);
    ++s.bar_row;
  }
}

void RunListKeys(Tutor& tutor) {
  ListState s;
  for (;;) {
    int key = tutor.con.ReadKey();
    int steps = 1;
    // A page is 16 single steps: the bar goes to the edge first, then the list scrolls.
    if (key == key::kPgUp || key == key::kPgDn) {
      key = key == key::kPgUp ? key::kUp : key::kDown;
      steps = kPageSteps;
    }
    switch (key) {
      case key::kEnter: ShowDefinition(tutor, s.selected); break;
      case key::kEsc: return;
      case key::kUp: for (int i = 0; i < steps; ++i) StepUp(tutor, s); break;
      case key::kDown: for (int i = 0; i < steps; ++i) StepDown(tutor, s); break;
      default: break;
    }
  }
}

}  // namespace

void BrowseGlossary(Tutor& tutor) {
  const SavedRegion saved(tutor.con, kSavedFirstRow, 0, kSavedRows, kColumns);

  tutor.con.ClearWindow(kGlossaryTopRow, 0, 21, 79, tutor.colors.glossary);
  DrawGlossaryFrame(tutor.con, tutor.colors);
  WriteGlossaryList(tutor.con, 0);
  MoveGlossaryBar(tutor.con, tutor.colors, 0, 1);
  RunListKeys(tutor);
}

}  // namespace vx
