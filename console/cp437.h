#pragma once
// Code page 437, the PC's character set, and its Unicode glyphs.
#include <string>
#include <string_view>

namespace vx {

// UTF-8 glyph of every byte; 0 shows as a blank, 1..31 and 127 as the PC's
// pictures (smileys, card suits, arrows).
extern const char* const kCp437Utf8[256];

// The byte whose glyph is `code_point`, or -1 when code page 437 has none.
// ASCII 32..126 map to themselves; the control pictures map to 1..31, 127.
int Cp437FromCodePoint(char32_t code_point);

// Whole strings: UTF-8 of CP437 bytes, and back (false when a character has no byte).
std::string Cp437ToUtf8(std::string_view bytes);
bool Utf8ToCp437(std::string_view utf8, std::string* bytes, size_t* bad_index = nullptr);

// Decodes one UTF-8 sequence from text[*pos]; returns -1 on a malformed one.
char32_t DecodeUtf8(std::string_view text, size_t* pos);

}  // namespace vx
