#include "progress/learner_report.h"

#include "formats/menu_tree.h"
#include "console/terminal_text.h"
#include "progress/text_table.h"

namespace vx::progress {
namespace {

constexpr int kNameWidth = 32;
constexpr int kBarWidth = 16;

// Name, bar, pages, topics, questions: 32 + 1 + 16 + 8 + 9 + 12 = 78 columns.
std::string Row(const std::string& name, const Figures& f, Glyphs glyphs) {
  return PadRight(name, kNameWidth) + " " + Bar(f.pages_read, f.pages, kBarWidth, glyphs) +
         PadLeft(Fraction(f.pages_read, f.pages), 8) + PadLeft(Fraction(f.topics_finished, f.topics), 9) +
         PadLeft(Fraction(f.right_first, f.answered), 12) + "\n";
}

std::string ScoreText(const Score& s) {
  return PadLeft(std::to_string(s.right) + "/" + std::to_string(s.total), 6) + PadLeft(Percent(s.right, s.total), 5) +
         "  " + s.time.substr(0, 10);
}

std::string RecordNote(const LearnerProgress& p) {
  if (p.events == 0 && p.damaged_lines == 0) return "Nothing recorded yet.\n";
  std::string note = "Recorded: " + std::to_string(p.events) + (p.events == 1 ? " event" : " events");
  if (p.damaged_lines > 0)
    note += ", " + std::to_string(p.damaged_lines) + " damaged " + (p.damaged_lines == 1 ? "line" : "lines") +
            " skipped";
  if (p.outside_course > 0)
    note += ", " + std::to_string(p.outside_course) + " about pages this course no longer has";
  note += ".\n";
  if (p.unlisted_results > 0)
    note += std::to_string(p.unlisted_results) + (p.unlisted_results == 1 ? " result" : " results") +
            " of further tests not listed.\n";
  return note;
}

}  // namespace

std::string FormatLearnerReport(const LearnerProgress& progress, const std::string& resume, Glyphs glyphs) {
  std::string out = "VX TUTOR progress\n\n";
  out += PadRight("", kNameWidth) + " " + PadRight("Pages read", kBarWidth + 8) + PadLeft("Topics", 9) +
         PadLeft("Right first", 12) + "\n";
  for (const AreaProgress& area : progress.areas) {
    out += Row(area.name, area.figures, glyphs);
    for (const MenuProgress& m : area.menus)
      out += Row("  " + std::string(MenuTable[m.menu].title), m.figures, glyphs);
    out += "\n";
  }
  out += "Right first: questions right at the first try, of those answered.\n\n";
  out += PadRight("VX TEST", 12) + PadRight("  Last", 26) + "  Best\n";
  for (const TestProgress& t : progress.tests) {
    out += PadRight(TerminalText(TestTitle(t.name)), 12);
    out += t.taken == 0 ? "  not taken" : ScoreText(t.last) + "   " + ScoreText(t.best);
    out += "\n";
  }
  out += "\n";
  if (progress.keyboard_variant > 0)
    out += "Keyboard lesson: variant " + std::to_string(progress.keyboard_variant) + " installed.\n";
  out += resume.empty() ? "Resume prior session: nothing saved to resume.\n"
                        : "Resume prior session opens:\n  " + resume + "\n";
  out += RecordNote(progress);
  return out;
}

}  // namespace vx::progress
