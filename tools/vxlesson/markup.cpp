#include "tools/vxlesson/markup.h"

#include <cstdio>

#include "console/cp437.h"
#include "formats/fragment_table.h"
#include "formats/lesson_codes.h"

namespace vx::vxlesson {

namespace {

struct RoleInfo {
  Role role;
  char mark;
  uint8_t code;
};

constexpr RoleInfo kRoles[] = {
    {Role::kText, 't', kColorText},
    {Role::kSelection, 's', kColorSelection},
    {Role::kSelectionBlink, 'S', kColorSelectionBlink},
    {Role::kCursor, 'c', kColorCursor},
    {Role::kCursorBlink, 'C', kColorCursorBlink},
};

std::string Hex(uint8_t b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

std::string CodePointName(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

const char* CommonProblem(uint8_t b) {
  switch (b) {
    case kLineEnd: return "is the line end";
    case '\r': return "is a carriage return, dropped on reading";
    case 26: return "ends the lesson file";
    case kEndMark: return "is the end mark";
    case kRunBlanks: return "is a run code";
    default: break;
  }
  if (FragmentFor(b) != nullptr) return "is a fragment code";
  return nullptr;
}

}  // namespace

uint8_t RoleCode(Role role) { return kRoles[static_cast<int>(role)].code; }

const char* RoleMark(Role role) {
  static const char* const marks[] = {"{t}", "{s}", "{S}", "{c}", "{C}"};
  return marks[static_cast<int>(role)];
}

const char* PageByteProblem(uint8_t b) {
  if (const char* p = CommonProblem(b)) return p;
  if (b == kRunSingleLine || b == kRunDoubleLine) return "is a run code";
  for (const RoleInfo& r : kRoles)
    if (r.code == b) return "is a colour code";
  return nullptr;
}

const char* DefinitionByteProblem(uint8_t b) { return CommonProblem(b); }

int TypedCharacter(char32_t cp, std::string* problem) {
  if (cp == U'\t') {
    *problem = "tab character: use blanks";
    return -1;
  }
  const int b = Cp437FromCodePoint(cp);
  if (b < 0) *problem = "character " + CodePointName(cp) + " is not in the PC character set";
  return b;
}

std::string Glyph(uint8_t b) { return kCp437Utf8[b]; }

namespace {

// The byte of one character, or -1 after reporting why it cannot be stored.
int StorableByte(char32_t cp, const TextPlace& place, int column,
                 const char* (*forbidden)(uint8_t), const char* where, Diagnostics& diags) {
  if (cp == U'\r') return -1;  // reported with the line
  std::string problem;
  const int b = TypedCharacter(cp, &problem);
  if (b < 0) {
    diags.Error(*place.file, place.line, column, problem);
    return -1;
  }
  if (forbidden != nullptr) {
    if (const char* why = forbidden(static_cast<uint8_t>(b))) {
      diags.Error(*place.file, place.line, column,
                  std::string(1, '\'')
                      .append(Glyph(static_cast<uint8_t>(b)))
                      .append("' cannot be stored in ")
                      .append(where)
                      .append(": its byte ")
                      .append(Hex(static_cast<uint8_t>(b)))
                      .append(" ")
                      .append(why));
      return -1;
    }
  }
  return b;
}

bool RoleOfMark(char mark, Role* role) {
  for (const RoleInfo& r : kRoles) {
    if (r.mark == mark) {
      *role = r.role;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParsePageText(std::string_view text, TextPlace place, Role* role, std::vector<Cell>* cells,
                   Diagnostics& diags) {
  bool ok = true;
  size_t pos = 0;
  int column = place.first_column;
  while (pos < text.size()) {
    const char32_t cp = DecodeUtf8(text, &pos);
    if (cp == static_cast<char32_t>(-1)) return false;  // reported when the file was read
    if (cp == U'{') {
      if (pos < text.size() && text[pos] == '{') {
        cells->push_back(Cell{'{', *role});
        pos += 1;
        column += 2;
        continue;
      }
      Role next;
      if (pos + 1 < text.size() && text[pos + 1] == '}' && RoleOfMark(text[pos], &next)) {
        *role = next;
        pos += 2;
        column += 3;
        continue;
      }
      diags.Error(*place.file, place.line, column,
                  "unknown colour mark: use {t}, {s}, {S}, {c}, {C}, or {{ for '{'");
      ok = false;
      ++column;
      continue;
    }
    const int b = StorableByte(cp, place, column, PageByteProblem, "a page", diags);
    if (b < 0) {
      ok = false;
    } else {
      if (cells->empty() && b == kRowStartMark) {
        diags.Error(*place.file, place.line, column,
                    "a row cannot begin with '#' (it marks where a base page stops): start it "
                    "with a blank");
        ok = false;
      }
      cells->push_back(Cell{static_cast<uint8_t>(b), *role});
    }
    ++column;
  }
  return ok;
}

bool ParsePlainText(std::string_view text, TextPlace place, const char* (*forbidden)(uint8_t),
                    const char* where, std::string* bytes, Diagnostics& diags) {
  bool ok = true;
  size_t pos = 0;
  int column = place.first_column;
  while (pos < text.size()) {
    const char32_t cp = DecodeUtf8(text, &pos);
    if (cp == static_cast<char32_t>(-1)) return false;
    const int b = StorableByte(cp, place, column, forbidden, where, diags);
    if (b < 0)
      ok = false;
    else
      bytes->push_back(static_cast<char>(b));
    ++column;
  }
  return ok;
}

}  // namespace vx::vxlesson
