#include "progress/text_table.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace vx::progress {
namespace {

// Full and shaded cells, by Glyphs.
constexpr const char* kFull[] = {"\u2588", "#"};   // █
constexpr const char* kShade[] = {"\u2591", "."};  // ░

int Cells(const std::string& text) {
  int cells = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++cells;
  return cells;
}

}  // namespace

Glyphs GlyphsOfLocale() {
  // Asked of a locale object of its own: the program's locale stays "C".
  const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return Glyphs::kAscii;
  const char* codeset = ::nl_langinfo_l(CODESET, locale);
  const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  ::freelocale(locale);
  return utf8 ? Glyphs::kUnicode : Glyphs::kAscii;
}

std::string Bar(int done, int of, int width, Glyphs glyphs) {
  int full = of > 0 ? static_cast<int>(static_cast<long long>(done) * width / of) : 0;
  if (full == 0 && done > 0 && of > 0) full = 1;
  if (full > width) full = width;
  std::string bar;
  const int set = glyphs == Glyphs::kAscii ? 1 : 0;
  for (int i = 0; i < width; ++i) bar += i < full ? kFull[set] : kShade[set];
  return bar;
}

std::string Fraction(int done, int of) {
  return of > 0 ? std::to_string(done) + "/" + std::to_string(of) : "-";
}

std::string Percent(int done, int of) {
  return of > 0 ? std::to_string(static_cast<int>(static_cast<long long>(done) * 100 / of)) + "%" : "-";
}

std::string PadRight(const std::string& text, int width) {
  const int cells = Cells(text);
  return cells >= width ? text : text + std::string(width - cells, ' ');
}

std::string PadLeft(const std::string& text, int width) {
  const int cells = Cells(text);
  return cells >= width ? text : std::string(width - cells, ' ') + text;
}

std::string TestTitle(const std::string& name) {
  if (name == "HARDWARE") return "Hardware";
  if (name == "SOFTWARE") return "Software";
  return name;  // "DOS", or a name this version does not know
}

}  // namespace vx::progress
