#include "menus/color_setup.h"

#include <cstdint>

#include "console/key_codes.h"
#include "console/notice.h"
#include "formats/color_record.h"
#include "files/safe_file.h"
#include "state/session_file.h"
#include "lesson/page_renderer.h"
#include "console/box_drawing.h"
#include "menus/color_steps.h"

namespace vx {
namespace {

// In ColorRole order.
constexpr const char* kRoleTitles[4] = {
    "   Text Color   ",
    "Selection Color ",
    "  Cursor Color   ",
    " Glossary Color  ",
};

// Key names highlighted in the cursor colour: row, first column, cells.
struct KeyName {
  int row, column, cells;
};
constexpr KeyName kKeyNames[5] = {
    {9, 18, 3}, {11, 18, 4}, {11, 23, 4}, {13, 18, 3}, {15, 18, 3},
};

int16_t& RoleColor(ColorScheme& colors, ColorRole role) {
  switch (role) {
    case ColorRole::kText: return colors.text;
    case ColorRole::kSelection: return colors.selection;
    case ColorRole::kCursor: return colors.cursor;
    case ColorRole::kGlossary: break;
  }
  return colors.glossary;
}

void DrawInstructionScreen(Console& con, const ColorScheme& colors, ColorRole role) {
  ClearPageArea(con, colors, Offset(2, 0));
  con.PutText(Offset(3, 31), kRoleTitles[static_cast<int>(role) - 1], colors.selection);
  // Rows 8 to 16 from column 15; \x18 \x19 are the arrows, \x11\xC4\xD9 the
  // Enter symbol.
  DrawBox(con, Offset(8, 15), 49,
          {
              "  \x18 \x19 to select character foreground color",
              "",
              "  PgUp PgDn to select character background color",
              "",
              "  \x11\xC4\xD9 to accept selected color",
              "",
              "  Esc to cancel selected color",
          },
          colors.text);
  for (const KeyName& k : kKeyNames) con.PutAttr(Offset(k.row, k.column), k.cells, colors.cursor);
  if (role == ColorRole::kGlossary) {
    DrawBox(con, Offset(18, 25), 27, {"  Example Glossary Screen  "}, colors.glossary);
  }
}

bool IsStepKey(int key) {
  return key == key::kUp || key == key::kDown || key == key::kPgUp || key == key::kPgDn;
}

}  // namespace

void ColorSetup(Console& con, ColorScheme& colors, CourseFiles& files, ColorRole role) {
  int16_t& color = RoleColor(colors, role);
  int taken[3];
  int n = 0;
  for (const ColorRole other : kColorRoles) {
    if (other != role) taken[n++] = RoleColor(colors, other);
  }
  const int start = color;
  int current = start;
  DrawInstructionScreen(con, colors, role);
  for (;;) {
    const int key = con.ReadKey();
    if (IsStepKey(key)) {
      const int next = StepColor(current, key, taken);
      RecolorScreen(con, next, current, role);
      current = next;
    } else if (key == key::kEnter) {
      color = static_cast<int16_t>(current);
      SaveColors(con, colors, files);
      return;
    } else if (key == key::kEsc) {
      RecolorScreen(con, start, current, role);
      return;
    }
  }
}

void MonochromeNotice(Console& con, const ColorScheme& colors) {
  ShowNotice(con, Offset(13, 26), 27, {"  Cannot configure colors  ", "   on monochrome display   "},
             colors.selection, NoticeBeep::kNo);
}

void RecolorScreen(Console& con, int new_value, int old_value, ColorRole role) {
  // Compared as bytes: a colour read from a damaged file as a negative
  // signed byte matches the cells it was drawn with.
  const uint8_t from = static_cast<uint8_t>(old_value);
  const uint8_t to = static_cast<uint8_t>(new_value);
  uint8_t row[kRowBytes];
  for (int r = 0; r < kRows; ++r) {
    con.SaveBlock(row, Offset(r, 0), sizeof row);
    for (int i = 1; i < kRowBytes; i += 2) {
      if (row[i] == from) row[i] = to;
    }
    con.RestoreBlock(row, Offset(r, 0), sizeof row);
  }
  if (role == ColorRole::kText) con.SetBorder(new_value);
}

void SaveColors(Console& con, const ColorScheme& colors, CourseFiles& files) {
  DataFile& file = files.color_file;
  if (files.color_file_disabled || !file.is_open()) return;
  // The record replaces the file whole. A failed write is shown and the file
  // keeps its last good record; the colour stays in force for this run.
  const std::string path = file.path();
  const int error =
      ReplaceFileRetrying(path, EncodeColorRecord(colors), InPlace::kWhenFolderIsReadOnly, RetryOf(file));
  if (error != 0) {
    StopSaving(files, SavedFile::kColors);
    WriteErrorNotice(con, colors, SavedFile::kColors);
    return;
  }
  file.Open(path, "r+b");
}

}  // namespace vx
