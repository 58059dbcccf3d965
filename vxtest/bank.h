#pragma once
// The three question banks of VX TEST as held in memory, and their compiled
// form: VXTEST.TXT (the questions) and VXTEST.NDX (where each bank starts).
// All text is in code page 437.
#include <array>
#include <string>
#include <vector>

namespace vx::testbank {

constexpr int kAreaCount = 3;
constexpr const char* kAreaNames[kAreaCount] = {"HARDWARE", "DOS", "SOFTWARE"};

// Limits that keep a question on one screen of VX TEST.
constexpr int kMaxQuestions = 50;
constexpr int kMaxTextLines = 6;
constexpr int kMaxTextWidth = 76;
constexpr int kMinChoices = 2;
constexpr int kMaxChoices = 5;
constexpr int kMaxChoiceWidth = 70;
constexpr int kMaxAnswers = 8;
constexpr int kAnswerWidth = 40;

struct Question {
  std::vector<std::string> text;
  // Multiple choice when `choices` is not empty; `right` is its index.
  std::vector<std::string> choices;
  int right = 0;
  // Typed otherwise: the accepted answers, the first shown when missed.
  std::vector<std::string> answers;

  bool typed() const { return choices.empty(); }
};

struct Bank {
  bool given = false;
  std::vector<Question> questions;
};

using Banks = std::array<Bank, kAreaCount>;

// -1 when `name` is not an area's name.
int AreaIndex(const std::string& name);

void EncodeBanks(const Banks& banks, std::string* txt, std::string* ndx);

// Reads a compiled pair strictly: false with a one-line reason for anything
// that EncodeBanks could not have written, except that a line may end in CR LF
// (a copy that passed through a DOS text transfer).
bool DecodeBanks(const std::string& txt, const std::string& ndx, Banks* banks, std::string* error);

}  // namespace vx::testbank
