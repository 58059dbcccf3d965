#include "glossary/definition_display.h"

#include <string>

#include "formats/definition.h"

namespace vx {
namespace {

constexpr int kPaneFirstRow = 4;
constexpr int kPaneLastRow = 20;
constexpr int kPaneClearColumn = 31;
constexpr int kTextColumn = 32;
constexpr int kTextWidth = 46;  // columns 32 to 77; 78 is the frame

// A line or a definition too big for the pane is cut at its edges, so the
// frame stays whole.
void DrawDefinitionLines(Console& con, const Definition& definition) {
  int row = kPaneFirstRow;
  for (const std::string& line : definition.lines) {
    if (!line.empty()) {
      const auto shown = static_cast<uint16_t>(line.size() < kTextWidth ? line.size() : kTextWidth);
      con.PutChars(Offset(row, kTextColumn), line.data(), shown);
    }
    ++row;
  }
}

}  // namespace

// Blanks columns 31 to 77: the whole pane inside the frame. Clearing only 46
// cells from column 31 would leave the last character of a full 46-character
// line (column 77) behind when a shorter definition follows.
void ClearDefinitionPane(Console& con, const ColorScheme& colors) {
  const std::string blanks(kTextColumn - kPaneClearColumn + kTextWidth, ' ');
  for (int row = kPaneFirstRow; row <= kPaneLastRow; ++row)
    con.PutText(Offset(row, kPaneClearColumn), blanks.c_str(), colors.glossary);
}

void ShowDefinition(Console& con, const ColorScheme& colors, CourseFiles& files, int term) {
  ClearDefinitionPane(con, colors);
  if (term < 0 || term >= kGlossaryTermCount) return;
  // A page may be open: the page loop takes the next page from this position.
  const int32_t resume_at = files.lesson.Tell();
  DrawDefinitionLines(con, DecodeDefinitionAt(files.lesson, files.tables.glossary_offsets[term],
                                                 kPaneLastRow - kPaneFirstRow + 1));
  files.lesson.Seek(resume_at);
}

}  // namespace vx
