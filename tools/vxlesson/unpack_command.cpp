#include "tools/vxlesson/unpack_command.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "formats/page_decoder.h"
#include "formats/menu_tree.h"
#include "files/safe_file.h"
#include "tools/vxlesson/course_layout.h"
#include "tools/vxlesson/definition_reader.h"
#include "tools/vxlesson/glossary_parser.h"
#include "tools/vxlesson/index_parse.h"
#include "formats/definition.h"
#include "files/memory_source.h"
#include "formats/opening_screen.h"
#include "tools/vxlesson/page_reader.h"
#include "tools/vxlesson/source_text.h"
#include "vxtest/bank_files.h"

namespace vx::vxlesson {

namespace {

std::string Two(int n) { return std::string(n < 10 ? "0" : "").append(std::to_string(n)); }

// One row's cells (its line end's blank left off) as a source line.
std::string RowSource(const ReadRow& row, Role* current) {
  const Role at_start = *current;
  std::string text;
  const size_t cells = row.cells.empty() ? 0 : row.cells.size() - 1;
  for (size_t i = 0; i < cells; ++i) {
    Role role = Role::kText;
    RoleOfAttribute(row.cells[i].attr, &role);
    if (role != *current) {
      text += RoleMark(role);
      *current = role;
    }
    text += row.cells[i].ch == '{' ? std::string("{{") : Glyph(row.cells[i].ch);
  }
  // Lines that would read as a directive or a comment are written so that
  // they stay text: "@@", or the colour mark already in force.
  if (!text.empty() && text[0] == '@') text = "@" + text;
  if (!text.empty() && text[0] == ';') text = RoleMark(at_start) + text;
  return text;
}

class Unpacker {
 public:
  Unpacker(const std::string& txt, const std::string& ndx, std::map<std::string, std::string>* files)
      : txt_(txt), ndx_(ndx), files_(files) {}

  bool Run(std::string* error) {
    if (!ParseIndex(ndx_, &tables_, error)) {
      *error = "VXTUTOR.NDX: " + *error;
      return false;
    }
    Opening(0, tables_.opening_screen_offsets[0] - 1);
    Opening(1, tables_.opening_screen_offsets[1]);
    for (const TopicSlot& slot : OrderOfTree().topics)
      if (!Topic(slot, error)) return false;
    if (!Variants(error)) return false;
    Glossary();
    return true;
  }

 private:
  void Opening(int screen, int32_t offset) {
    MemorySource in(txt_);
    in.Seek(offset);
    const OpeningScreen read = DecodeOpeningScreen(in);
    std::string text;
    for (int line = 0; line < kOpeningLines; ++line) {
      if (static_cast<size_t>(line) < read.lines.size())
        for (const char c : read.lines[line].text) text += Glyph(static_cast<uint8_t>(c));
      text += '\n';
    }
    (*files_)[screen == 0 ? "opening1.txt" : "opening2.txt"] = text;
  }

  // count pages from offset as sources; false with *error when they cannot be read.
  bool Pages(int32_t offset, int count, std::string* out, std::string* error) {
    int32_t pos = offset;
    for (int k = 0; k < count; ++k) {
      const ReadPageResult p = ReadPage(txt_, pos, kFullScreenLimit, false);
      if (!p.header_ok || p.stop != PageStop::kAtEndMark) {
        *error = "VXTUTOR.TXT: no whole page at offset " + std::to_string(pos);
        return false;
      }
      if (p.type == PageType::kKeyboard) keyboard_ = p;
      if (!Page(p, pos, out, error)) return false;
      pos = p.end;
    }
    return true;
  }

  bool Page(const ReadPageResult& p, int32_t pos, std::string* out, std::string* error) {
    std::string head = "@page";
    if (p.start != 160 || p.clear != 320) {
      const int row = p.start / 160 + 1;
      if (p.start % 160 != 0 || p.clear != row * 160 || row < kMinContinueRow) {
        *error = "VXTUTOR.TXT: the page at offset " + std::to_string(pos) + " starts at " +
                 std::to_string(p.start) + " and clears from " + std::to_string(p.clear) +
                 ", which the sources cannot express";
        return false;
      }
      head += " continue " + std::to_string(row);
    }
    if (p.type == PageType::kQuestion) head += " question";
    if (p.type == PageType::kKeyboard) head += " keyboard";
    if (p.type != PageType::kPlain)
      head.append(" ").append(std::to_string(p.field_row - 1)).append(" ").append(std::to_string(p.field_column - 1));
    *out += head + "\n";
    Role role = Role::kText;
    for (const ReadRow& row : p.rows) {
      if (row.after_stop) *out += "@stop\n";
      *out += RowSource(row, &role) + "\n";
    }
    if (p.stop_at_end) *out += "@stop\n";
    if (p.type == PageType::kQuestion)
      for (const std::string& answer : p.slots) *out += "@answer " + answer + "\n";
    return true;
  }

  bool Topic(const TopicSlot& slot, std::string* error) {
    const int count = tables_.topic_page_counts[slot.menu][slot.item];
    if (count <= 0) return true;
    std::string& file = (*files_)["topics/menu" + Two(slot.menu) + ".txt"];
    file += "@topic " + std::to_string(slot.menu) + " " + std::to_string(slot.item + 1) + " " +
            ItemAt(slot.menu, slot.item + 1).text + "\n";
    return Pages(tables_.topic_offsets[slot.menu][slot.item], count, &file, error);
  }

  bool Variants(std::string* error) {
    // The variants are the blocks the keyboard page offers, or, without one,
    // those the index names.
    int choices = 0;
    if (keyboard_ && !keyboard_->slots.empty())
      choices = std::atoi(keyboard_->slots[0].c_str());
    else
      while (choices < 3 && tables_.topic_offsets[kInstallMenu][kVariantSlots[choices]] != 0) ++choices;
    const int pages = tables_.topic_page_counts[kKeyboardMenu][kKeyboardItem];
    std::string file;
    for (int d = 1; d <= choices && d <= 3; ++d) {
      file += "@variant " + std::to_string(d) + "\n";
      if (!Pages(tables_.topic_offsets[kInstallMenu][kVariantSlots[d - 1]], pages, &file, error))
        return false;
    }
    if (!file.empty()) (*files_)["topics/keyboard_variants.txt"] = file;
    return true;
  }

  void Glossary() {
    DefinitionReader definitions(txt_);
    std::string file;
    for (int term = 0; term < kTermCount; ++term) {
      file += "@term " + TermName(term) + "\n";
      for (const std::string& line : definitions.At(tables_.glossary_offsets[term]).lines) {
        // Kept as it is, so that building it gives back the same lines.
        file += line.empty() ? "\n" : "|";
        for (unsigned char c : line) file += Glyph(c);
        if (!line.empty()) file += "\n";
      }
      file += "\n";
    }
    (*files_)["glossary.txt"] = file;
  }

  const std::string& txt_;
  const std::string& ndx_;
  std::map<std::string, std::string>* files_;
  TopicTables tables_;
  std::optional<ReadPageResult> keyboard_;
};

}  // namespace

bool UnpackLessonFiles(const std::string& txt, const std::string& ndx,
                       std::map<std::string, std::string>* files, std::string* error) {
  files->clear();
  return Unpacker(txt, ndx, files).Run(error);
}

int RunUnpack(const std::filesystem::path& out_dir, const std::filesystem::path& course_dir,
              std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  std::string txt, ndx;
  if (!ReadWholeFile(out_dir / "VXTUTOR.TXT", &txt) || !ReadWholeFile(out_dir / "VXTUTOR.NDX", &ndx)) {
    err << Printable(out_dir.string()) << ": cannot read VXTUTOR.TXT and VXTUTOR.NDX\n";
    return 1;
  }
  std::map<std::string, std::string> files;
  std::string error;
  if (!UnpackLessonFiles(txt, ndx, &files, &error)) {
    err << Printable(error) << '\n';
    return 1;
  }
  std::string test_txt, test_ndx;
  if (ReadWholeFile(out_dir / "VXTEST.TXT", &test_txt) &&
      ReadWholeFile(out_dir / "VXTEST.NDX", &test_ndx)) {
    std::map<std::string, std::string> banks;
    if (!testbank::UnpackBanks(test_txt, test_ndx, &banks, &error)) {
      err << "VXTEST: " << Printable(error) << '\n';
      return 1;
    }
    files.insert(banks.begin(), banks.end());
  }
  for (const auto& [relative, content] : files) {
    const fs::path path = course_dir / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The folders under the course folder are our own: one that is a link
    // would take the files somewhere else. A link or file at the name itself
    // is replaced whole, never written through.
    if (path.parent_path() != course_dir && fs::is_symlink(path.parent_path(), ec)) {
      err << Printable(path.parent_path().string()) << ": a link, not followed\n";
      return 1;
    }
    if (ReplaceFile(path.string(), content, InPlace::kNever) != 0) {
      err << Printable(path.string()) << ": cannot write\n";
      return 1;
    }
  }
  out << "vxlesson unpack: " << files.size() << " files written to " << Printable(course_dir.string()) << '\n';
  return 0;
}

}  // namespace vx::vxlesson
