#include "glossary/definition_display.h"

#include <string>

#include "data/lesson_codes.h"

namespace vx {
namespace {

constexpr int kPaneFirstRow = 4;
constexpr int kPaneLastRow = 20;
constexpr int kPaneClearColumn = 31;
constexpr int kTextColumn = 32;
constexpr int kTextWidth = 46;  // columns 32 to 77; 78 is the frame

// Decodes the definition at the stream's position into the pane. A line or a
// definition too big for the pane is cut at its edges, so the frame stays whole.
void DrawDefinitionLines(Tutor& tutor) {
  std::string line;
  int row = kPaneFirstRow;
  while (row <= kPaneLastRow) {
    const int c = tutor.files.lesson.Get();
    if (c < 0) return;  // the end of the file ends a definition
    switch (ExpandDefinitionByte(static_cast<uint8_t>(c), tutor.files.lesson, line)) {
      case DefinitionByte::kAppended: break;
      case DefinitionByte::kEndOfDefinition: return;  // an unterminated last line is dropped
      case DefinitionByte::kEndOfLine:
        if (!line.empty()) {
          const auto shown = static_cast<uint16_t>(line.size() < kTextWidth ? line.size() : kTextWidth);
          tutor.con.PutChars(Offset(row, kTextColumn), line.data(), shown);
        }
        line.clear();
        ++row;
        break;
    }
  }
}

}  // namespace

// Blanks columns 31 to 77: the whole pane inside the frame. Clearing only 46
// cells from column 31 would leave the last character of a full 46-character
// line (column 77) behind when a shorter definition follows.
void ClearDefinitionPane(Tutor& tutor) {
  const std::string blanks(kTextColumn - kPaneClearColumn + kTextWidth, ' ');
  for (int row = kPaneFirstRow; row <= kPaneLastRow; ++row)
    tutor.con.PutText(Offset(row, kPaneClearColumn), blanks.c_str(), tutor.colors.glossary);
}

void ShowDefinition(Tutor& tutor, int term) {
  ClearDefinitionPane(tutor);
  if (term < 0 || term >= kGlossaryTermCount) return;
  // A page may be open: the page loop takes the next page from this position.
  const int32_t resume_at = tutor.files.lesson.Tell();
  if (tutor.files.lesson.Seek(tutor.files.tables.glossary_offsets[term])) {
    tutor.files.lesson.Get();
    tutor.files.lesson.Get();
    DrawDefinitionLines(tutor);
  }
  tutor.files.lesson.Seek(resume_at);
}

}  // namespace vx
