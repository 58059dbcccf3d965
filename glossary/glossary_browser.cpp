#include "glossary/glossary_browser.h"

#include "console/key_codes.h"
#include "console/saved_region.h"
#include "glossary/definition_display.h"
#include "glossary/glossary_window.h"

namespace vx {
namespace {

// What the glossary draws on and reads from.
struct Glossary {
  Console& con;
  const ColorScheme& colors;
  CourseFiles& files;
};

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

void StepUp(Glossary& g, ListState& s) {
  if (s.bar_row == 0 && s.top > 0) {
    --s.selected;
    --s.top;
    WriteGlossaryList(g.con, s.top);
  } else if (s.bar_row > 0) {
    --s.selected;
    MoveGlossaryBar(g.con, g.colors, s.bar_row - 1, s.bar_row);
    --s.bar_row;
  }
}

void StepDown(Glossary& g, ListState& s) {
  if (s.bar_row == kLastListRow && s.top + kLastListRow != kLastTerm) {
    ++s.selected;
    ++s.top;
    WriteGlossaryList(g.con, s.top);
  } else if (s.bar_row < kLastListRow) {
    ++s.selected;
    MoveGlossaryBar(g.con, g.colors, s.bar_row + 1, s.bar_row);
    ++s.bar_row;
  }
}

void RunListKeys(Glossary& g) {
  ListState s;
  for (;;) {
    int key = g.con.ReadKey();
    int steps = 1;
    // A page is 16 single steps: the bar goes to the edge first, then the list scrolls.
    if (key == key::kPgUp || key == key::kPgDn) {
      key = key == key::kPgUp ? key::kUp : key::kDown;
      steps = kPageSteps;
    }
    switch (key) {
      case key::kEnter: ShowDefinition(g.con, g.colors, g.files, s.selected); break;
      case key::kEsc: return;
      case key::kUp: for (int i = 0; i < steps; ++i) StepUp(g, s); break;
      case key::kDown: for (int i = 0; i < steps; ++i) StepDown(g, s); break;
      default: break;
    }
  }
}

}  // namespace

void BrowseGlossary(Console& con, const ColorScheme& colors, CourseFiles& files) {
  Glossary g{con, colors, files};
  const SavedRegion saved(g.con, kSavedFirstRow, 0, kSavedRows, kColumns);

  g.con.ClearWindow(kGlossaryTopRow, 0, 21, 79, g.colors.glossary);
  DrawGlossaryFrame(g.con, g.colors);
  WriteGlossaryList(g.con, 0);
  MoveGlossaryBar(g.con, g.colors, 0, 1);
  RunListKeys(g);
}

}  // namespace vx
