#pragma once
// Page text as the author types it (UTF-8 with colour marks) and as cells:
// a code page 437 character and the colour role it is drawn in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxlesson/diagnostics.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

// The colour roles a page can switch to; the values the learner chose are
// applied by the tutor when it draws the page.
enum class Role : uint8_t { kText, kSelection, kSelectionBlink, kCursor, kCursorBlink };

struct Cell {
  uint8_t ch;
  Role role;
  bool operator==(const Cell&) const = default;
};

uint8_t RoleCode(Role role);   // the colour code byte
const char* RoleMark(Role role);  // "{t}", "{s}", ...

// Why byte b cannot be stored as itself in a page (or a definition), or
// nullptr when it can.
const char* PageByteProblem(uint8_t b);
const char* DefinitionByteProblem(uint8_t b);

// One typed character as a code page 437 byte; -1 with *problem set when it
// has none.
int TypedCharacter(char32_t cp, std::string* problem);

// Where a line's text is reported: the source line and the column (1-based,
// in characters) of its first character.
struct TextPlace {
  const std::string* file;
  int line;
  int first_column;
};

// A page row with colour marks. *role carries the colour over from the line
// before and is left as the line ends. Errors go to diags; false when any.
bool ParsePageText(std::string_view text, TextPlace place, Role* role, std::vector<Cell>* cells,
                   Diagnostics& diags);

// Plain text (definitions, opening screens, answers): code page 437 bytes.
// `forbidden` names the bytes that cannot be stored there (nullptr: none).
bool ParsePlainText(std::string_view text, TextPlace place, const char* (*forbidden)(uint8_t),
                    const char* where, std::string* bytes, Diagnostics& diags);

// The other way, for unpacking: the glyph of a byte in UTF-8.
std::string Glyph(uint8_t b);

}  // namespace vx::vxlesson
