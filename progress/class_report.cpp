#include "progress/class_report.h"

#include <algorithm>

#include "console/terminal_text.h"
#include "progress/text_table.h"

namespace vx::progress {
namespace {

constexpr const char* kAreaNames[] = {"Hardware", "DOS", "Software"};
constexpr const char* kTestNames[] = {"HARDWARE", "DOS", "SOFTWARE"};
constexpr int kGroupWidth = 22;  // "pages topics  right" and a gap, under each area

const Figures* AreaFigures(const LearnerRow& row, const std::string& area) {
  for (const AreaProgress& a : row.progress.areas)
    if (a.name == area) return &a.figures;
  return nullptr;
}

const TestProgress* Test(const LearnerRow& row, const std::string& name) {
  for (const TestProgress& t : row.progress.tests)
    if (t.name == name && t.taken > 0) return &t;
  return nullptr;
}

std::string BestText(const LearnerRow& row, const std::string& name) {
  const TestProgress* t = Test(row, name);
  return t ? std::to_string(t->best.right) + "/" + std::to_string(t->best.total) : "-";
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// What a learner's record held that the figures leave out, as the learner's
// own report says it: "" when nothing was left out.
std::string SkippedNote(const std::string& name, const LearnerRow& row) {
  const LearnerProgress& p = row.progress;
  if (!row.problem.empty() || (p.damaged_lines == 0 && p.outside_course == 0)) return "";
  std::string note = name + ":";
  if (p.damaged_lines > 0) {
    note += " ";
    note += std::to_string(p.damaged_lines) + " damaged " + (p.damaged_lines == 1 ? "line" : "lines") + " skipped";
  }
  if (p.outside_course > 0)
    note += std::string(p.damaged_lines > 0 ? "," : "") + " " + std::to_string(p.outside_course) +
            (p.outside_course == 1 ? " event" : " events") + " about pages this course no longer has";
  return note + ".";
}

int PercentOf(int done, int of) { return of > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / of) : 0; }

// Narrow enough that the thirteen columns, best scores included, fit a
// window 1000 pixels wide: headings wrap, figures do not.
constexpr const char* kStyle = R"(body { font-family: sans-serif; margin: 1em; color: #222; font-size: 14px; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.4em; text-align: right; white-space: nowrap; }
thead th { text-align: center; white-space: normal; }
th.learner { text-align: left; }
td.problem { text-align: left; font-style: italic; }
.bar { display: inline-block; width: 3em; height: 0.8em; background: #ddd; margin-right: 0.4em; vertical-align: middle; }
.bar span { display: block; height: 100%; background: #2a6; }
)";

}  // namespace

std::string FormatClassTable(const std::vector<LearnerRow>& rows) {
  // Names come from folder and file names: a terminal is shown their control
  // characters, not made to obey them (a line end would forge a row).
  std::vector<std::string> names;
  names.reserve(rows.size());
  size_t name_width = 7;
  for (const LearnerRow& row : rows) {
    names.push_back(TerminalText(row.name));
    name_width = std::max(name_width, names.back().size());
  }
  const int w = static_cast<int>(name_width) + 2;

  std::string out = PadRight("Learner", w);
  for (const char* area : kAreaNames) out += PadRight(area, kGroupWidth);
  out += "Best test scores\n" + PadRight("", w);
  for (size_t i = 0; i < std::size(kAreaNames); ++i) out += PadRight("pages topics  right", kGroupWidth);
  out += PadRight("Hardware", 10) + PadRight("DOS", 7) + "Software\n";

  for (size_t r = 0; r < rows.size(); ++r) {
    const LearnerRow& row = rows[r];
    out += PadRight(names[r], w);
    if (!row.problem.empty()) {
      out += row.problem + "\n";
      continue;
    }
    for (const char* area : kAreaNames) {
      const Figures* f = AreaFigures(row, area);
      const Figures none;
      if (f == nullptr) f = &none;
      out += PadLeft(Percent(f->pages_read, f->pages), 5) + PadLeft(Fraction(f->topics_finished, f->topics), 7) +
             PadLeft(Fraction(f->right_first, f->answered), 7) + "   ";
    }
    out += PadRight(BestText(row, kTestNames[0]), 10) + PadRight(BestText(row, kTestNames[1]), 7) +
           BestText(row, kTestNames[2]) + "\n";
  }
  std::string notes;
  for (size_t r = 0; r < rows.size(); ++r)
    if (const std::string note = SkippedNote(names[r], rows[r]); !note.empty()) notes += note + "\n";
  if (!notes.empty()) out += "\n" + notes;
  return out;
}

std::string FormatClassHtml(const std::vector<LearnerRow>& rows, const std::string& generated) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<title>VX TUTOR class progress</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>VX TUTOR class progress</h1>\n<p>" + Escape(generated) + "</p>\n";
  out += "<table id=\"progress\">\n<thead>\n<tr><th class=\"learner\" rowspan=\"2\">Learner</th>";
  for (const char* area : kAreaNames) out += std::string("<th colspan=\"3\">") + area + "</th>";
  out += "<th colspan=\"3\">Best test scores</th></tr>\n<tr>";
  for (size_t i = 0; i < std::size(kAreaNames); ++i)
    out += "<th>Pages read</th><th>Topics done</th><th>Right first</th>";
  out += "<th>Hardware</th><th>DOS</th><th>Software</th></tr>\n</thead>\n<tbody>\n";

  for (const LearnerRow& row : rows) {
    out += "<tr data-learner=\"" + Escape(row.name) + "\"><th class=\"learner\" scope=\"row\">" + Escape(row.name) +
           "</th>";
    if (!row.problem.empty()) {
      out += "<td class=\"problem\" colspan=\"12\">" + Escape(row.problem) + "</td></tr>\n";
      continue;
    }
    for (const char* area : kAreaNames) {
      const Figures* f = AreaFigures(row, area);
      const Figures none;
      if (f == nullptr) f = &none;
      const std::string a = std::string(" data-area=\"") + area + "\"";
      out += "<td" + a + " data-figure=\"pages\"><span class=\"bar\" title=\"" +
             Percent(f->pages_read, f->pages) + "\"><span style=\"width:" +
             std::to_string(PercentOf(f->pages_read, f->pages)) + "%\"></span></span>" +
             Fraction(f->pages_read, f->pages) + "</td>";
      out += "<td" + a + " data-figure=\"topics\">" + Fraction(f->topics_finished, f->topics) + "</td>";
      out += "<td" + a + " data-figure=\"right\">" + Fraction(f->right_first, f->answered) + "</td>";
    }
    for (const char* test : kTestNames)
      out += std::string("<td data-test=\"") + test + "\">" + BestText(row, test) + "</td>";
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  for (const LearnerRow& row : rows)
    if (const std::string note = SkippedNote(row.name, row); !note.empty())
      out += "<p class=\"skipped\">" + Escape(note) + "</p>\n";
  out += "<p>Pages read of all pages, topics paged through to their end of all topics, "
         "questions right at the first try of those answered, and the best score of each VX TEST test.</p>\n"
         "</body>\n</html>\n";
  return out;
}

}  // namespace vx::progress
