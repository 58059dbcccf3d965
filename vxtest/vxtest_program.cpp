/*
 * Runs a whole session of VX TEST: colours first, then the question files, then the named test or
 * the selection screen, over and over. GiveTest serves both ways in, and its After value decides
 * whether the selection screen comes next or the run ends. The banks are loaded once and only read
 * from then on. What comes out is the exit status, which tells the tutor whether to go on or end
 * too.
 */
#include "vxtest/vxtest_program.h"

#include <fstream>
#include <iterator>

#include "console/key_codes.h"
#include "formats/color_record.h"
#include "files/data_file.h"
#include "vxtest/bank.h"
#include "vxtest/result_screen.h"
#include "vxtest/selection_screen.h"
#include "vxtest/vxtest_frame.h"
#include "vxtest/vxtest_run.h"

namespace vx::vxtest {
namespace {

// Far more than three banks of 50 questions can take: anything bigger is
// not a question file.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// kMissing also stands for a file that was found but cannot be opened.
enum class Load { kOk, kMissing, kDamaged };

Load ReadWhole(const std::string& name, std::string* bytes) {
  const std::string path = FindDataFile(name);
  if (path.empty()) return Load::kMissing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Load::kMissing;
  bytes->assign(std::istreambuf_iterator<char>(in), {});
  // Exactly 1,048,576 bytes still pass; one more, or a read error, counts as damage.
  return static_cast<std::streamsize>(bytes->size()) > kMaxFileBytes || in.bad() ? Load::kDamaged : Load::kOk;
}

// False after telling the learner why the tests cannot be given.
bool LoadBanks(Console& con, const ColorScheme& colors, testbank::Banks* banks) {
  std::string txt, ndx;
  // The files are read in this order and the first failure ends the loop, so the learner gets one
  // message, naming that file.
  for (const auto& [name, bytes] : {std::pair{"VXTEST.TXT", &txt}, std::pair{"VXTEST.NDX", &ndx}}) {
    const Load load = ReadWhole(name, bytes);
    if (load == Load::kMissing) {
      ShowMessage(con, colors, {std::string(name) + " is missing.", "The tests cannot be given."});
      return false;
    }
    if (load == Load::kDamaged) {
      ShowMessage(con, colors, {std::string(name) + " is damaged.", "The tests cannot be given."});
      return false;
    }
  }
  std::string error;
  if (!testbank::DecodeBanks(txt, ndx, banks, &error)) {
    // The two files are decoded together, so the message names both; the reason in error is not
    // shown.
    ShowMessage(con, colors, {"VXTEST.TXT and VXTEST.NDX are damaged.", "The tests cannot be given."});
    return false;
  }
  return true;
}

// Case does not matter: "dos" becomes "DOS" and gives 1. No argument and an unknown word both give
// -1, which RunVxTest takes as a wish for the selection screen.
int SelectorArea(const std::vector<std::string>& args) {
  if (args.size() < 2) return -1;
  std::string upper = args[1];
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return testbank::AreaIndex(upper);
}

enum class After { kAnotherTest, kBackToTutor };

void RecordTest(LearnerRecord& record, int area, const testbank::Bank& bank, const TestOutcome& outcome) {
  std::vector<int> numbers;  // as the learner saw them, from 1
  for (int i : outcome.missed) numbers.push_back(i + 1);
  record.TestTaken(testbank::kAreaNames[area], outcome.right, static_cast<int>(bank.questions.size()), numbers);
}

// One test and its result. Leaving a test early goes back to where it was
// started from: the selection screen, or the tutor.
After GiveTest(Console& con, const ColorScheme& colors, int area, const testbank::Bank& bank,
               After when_left, LearnerRecord* record) {
  // Stops an empty bank before TakeTest, so no result of 0 of 0 is recorded.
  if (bank.questions.empty()) {
    ShowMessage(con, colors, {std::string("The ") + testbank::kAreaNames[area] + " test has no questions."});
    return when_left;
  }
  const TestOutcome outcome = TakeTest(con, colors, area, bank);
  // A test left early is neither recorded nor scored on screen.
  if (outcome.left) return when_left;
  // Recorded before the result is shown, so it does not wait for the learner's key. A null record
  // means that none is kept.
  if (record) RecordTest(*record, area, bank, outcome);
  return ShowResult(con, colors, area, bank, outcome) == key::kEnter ? After::kAnotherTest
                                                                      : After::kBackToTutor;
}

}  // namespace

ColorScheme LoadTestColors() {
  ColorScheme colors;
  const std::string path = FindDataFile("VXTUTOR.COL");
  if (path.empty()) return colors;
  std::ifstream in(path, std::ios::binary);
  char record[kColorRecordSize];
  // A short or unopened file is no special case: gcount() tells how many bytes arrived, and only
  // those are passed on, never the unset rest of the buffer.
  in.read(record, sizeof record);
  // Only the four colours are needed here; a record without its closing
  // byte still gives them.
  DecodeColorRecord(std::string_view(record, static_cast<size_t>(in.gcount())), kColorBytes, &colors);
  return colors;
}

int RunVxTest(Console& con, const std::vector<std::string>& args, LearnerRecord* record) {
  const ColorScheme colors = LoadTestColors();
  con.SetCursorVisible(0);
  con.SetBorder(colors.text);
  DrawTestTitle(con, colors, "");
  testbank::Banks banks;
  // LoadBanks has already told the learner why.
  if (!LoadBanks(con, colors, &banks)) return kExitBackToTutor;

  const int area = SelectorArea(args);
  // For a test named by the tutor, leaving early or an empty bank ends the run, as does Esc at the
  // result. Enter at the result goes on to the selection screen.
  if (area >= 0 && GiveTest(con, colors, area, banks[area], After::kBackToTutor, record) == After::kBackToTutor) {
    return kExitBackToTutor;
  }
  for (;;) {
    const SelectionItem item = ChooseTest(con, colors, banks);
    // Both ways out must be handled before item is used as an area, because banks has only the
    // indexes 0 to 2.
    if (item == kReturnItem) return kExitBackToTutor;
    if (item == kQuitItem) return kExitQuitTutor;
    // Started from the menu, a test left early comes back to the menu; only Esc at the result ends
    // the run here.
    if (GiveTest(con, colors, item, banks[item], After::kAnotherTest, record) == After::kBackToTutor) {
      return kExitBackToTutor;
    }
  }
}

}  // namespace vx::vxtest
