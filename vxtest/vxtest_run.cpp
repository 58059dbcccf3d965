/*
 * Puts a bank's questions on the screen one at a time, judges each reply and tallies the result.
 * The loop at the end draws the title and the question, then hands over to a choice or a typed
 * prompt, which keeps reading keys until it can report right, wrong or leave. Drawing the question
 * clears the content area, so it has to come before the prompt adds its choices or field. The
 * caller's outcome is built only from those three replies.
 */
#include "vxtest/vxtest_run.h"

#include <string>

#include "console/key_codes.h"
#include "vxtest/vxtest_frame.h"

namespace vx::vxtest {
namespace {

using testbank::Question;

constexpr int kTextRow = 5;
constexpr int kChoiceRow = 13;
constexpr int kChoiceColumn = 4;
constexpr int kChoiceWidth = 74;  // "A. " and the longest choice
constexpr int kFieldRow = 15;
// The label "Your answer : " starts in column 2 and is 14 characters long, so the field begins at
// 2 + 14 = 16.
constexpr int kFieldColumn = 16;

// What asking one question ends in.
enum class Asked { kRight, kWrong, kLeave };

bool IsLeaveKey(int key) { return key == key::kEsc || key == key::kF10; }

void DrawQuestion(Console& con, const ColorScheme& colors, int area, const Question& q) {
  ClearContent(con, colors);
  con.PutText(Offset(3, 2), (std::string(testbank::kAreaNames[area]) + " TEST").c_str(), colors.selection);
  for (size_t i = 0; i < q.text.size(); ++i) {
    con.PutText(Offset(kTextRow + static_cast<int>(i), 2), q.text[i].c_str(), colors.text);
  }
}

void DrawChoices(Console& con, const ColorScheme& colors, const Question& q, int bar) {
  for (size_t i = 0; i < q.choices.size(); ++i) {
    std::string line = std::string(1, static_cast<char>('A' + i)) + ". " + q.choices[i];
    // Padding to one width makes the bar equally long on every choice; a longer choice would be
    // cut here.
    line.resize(kChoiceWidth, ' ');
    const int attr = static_cast<int>(i) == bar ? colors.cursor : colors.text;
    // Choices take every second row: 13, 15, 17. The leading blank goes one column to the left, so
    // the letter itself stands in kChoiceColumn.
    con.PutText(Offset(kChoiceRow + static_cast<int>(i) * 2, kChoiceColumn - 1), (" " + line).c_str(), attr);
  }
}

Asked AskChoice(Console& con, const ColorScheme& colors, const Question& q) {
  DrawTestHelp(con, colors, Help::kChoice);
  const int count = static_cast<int>(q.choices.size());
  const char last_letter[2] = {static_cast<char>('A' + count - 1), 0};
  con.PutChars(Offset(24, 3), last_letter);  // "A-C" for three choices
  int bar = 0;
  for (;;) {
    DrawChoices(con, colors, q, bar);
    const int key = con.ReadKey();
    // Either case gives a zero-based index, so 'b' and 'B' are both 1. Other keys fall outside 0
    // to count - 1 and go on to the tests below.
    const int letter = (key >= 'a' && key <= 'z') ? key - 'a' : key - 'A';
    int chosen = -1;
    if (letter >= 0 && letter < count) chosen = letter;
    else if (key == key::kEnter) chosen = bar;
    else if (key == key::kUp && bar > 0) --bar;
    else if (key == key::kDown && bar < count - 1) ++bar;
    else if (IsLeaveKey(key) && AskLeave(con, colors)) return Asked::kLeave;
    // A letter answers at once, without Enter. Arrow moves and a declined leave keep chosen at -1,
    // so the loop redraws with the bar where it is.
    if (chosen >= 0) return chosen == q.right ? Asked::kRight : Asked::kWrong;
  }
}

void DrawField(Console& con, const ColorScheme& colors, const std::string& typed) {
  std::string shown = typed;
  // The blanks wipe out a character just removed with Backspace.
  shown.resize(testbank::kAnswerWidth, ' ');
  con.PutText(Offset(kFieldRow, kFieldColumn), shown.c_str(), colors.cursor);
  con.MoveCursor(kFieldRow, kFieldColumn + static_cast<int>(typed.size()));
}

Asked AskTyped(Console& con, const ColorScheme& colors, const Question& q) {
  DrawTestHelp(con, colors, Help::kTyped);
  con.PutText(Offset(kFieldRow, 2), "Your answer : ", colors.text);
  std::string typed;
  con.SetCursorVisible(1);
  Asked result = Asked::kWrong;
  for (;;) {
    DrawField(con, colors, typed);
    const int key = con.ReadKey();
    if (key >= 32 && key <= 126) {
      if (static_cast<int>(typed.size()) < testbank::kAnswerWidth) typed += static_cast<char>(key);
      else con.Beep();
    } else if (key == key::kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key == key::kEnter) {
      // An empty answer is not taken: the learner has not answered yet.
      if (typed.find_first_not_of(' ') == std::string::npos) {
        con.Beep();
        continue;
      }
      result = TypedAnswerIsRight(typed, q) ? Asked::kRight : Asked::kWrong;
      break;
    } else if (IsLeaveKey(key)) {
      // The cursor is hidden before the leave question, so it is also off when this returns early;
      // if the learner stays, the typed text is kept.
      con.SetCursorVisible(0);
      if (AskLeave(con, colors)) return Asked::kLeave;
      con.SetCursorVisible(1);
    }
  }
  con.SetCursorVisible(0);
  return result;
}

std::string RunningCount(int number, int total, int right) {
  return "Question " + std::to_string(number) + " of " + std::to_string(total) + "   Right " +
         std::to_string(right) + " ";
}

}  // namespace

// Only the typed side is normalised, so the bank's answers must already be in capitals without
// blanks at the ends. For example " ax " becomes "AX"; blanks inside the answer still count.
bool TypedAnswerIsRight(const std::string& typed, const Question& question) {
  std::string upper;
  for (char c : typed) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  // Blanks at the ends cannot be seen in the field, so they do not count.
  const size_t first = upper.find_first_not_of(' ');
  const size_t last = upper.find_last_not_of(' ');
  upper = first == std::string::npos ? "" : upper.substr(first, last - first + 1);
  for (const std::string& answer : question.answers) {
    if (upper == answer) return true;
  }
  return false;
}

// A question the learner leaves at counts neither as right nor as missed. After a full run, right
// plus the size of missed equals the number of questions; an empty bank returns zeros with left
// still false.
TestOutcome TakeTest(Console& con, const ColorScheme& colors, int area, const testbank::Bank& bank) {
  TestOutcome outcome;
  const int total = static_cast<int>(bank.questions.size());
  for (int i = 0; i < total; ++i) {
    const Question& q = bank.questions[i];
    DrawTestTitle(con, colors, RunningCount(i + 1, total, outcome.right));
    DrawQuestion(con, colors, area, q);
    const Asked asked = q.typed() ? AskTyped(con, colors, q) : AskChoice(con, colors, q);
    if (asked == Asked::kLeave) {
      outcome.left = true;
      return outcome;
    }
    if (asked == Asked::kRight) ++outcome.right;
    else outcome.missed.push_back(i);
  }
  DrawTestTitle(con, colors, "");
  return outcome;
}

}  // namespace vx::vxtest
