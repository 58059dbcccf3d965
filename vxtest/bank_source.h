#pragma once
// The test bank sources (docs/test-bank-format.md): parsed into banks, and
// written back from them.
#include <string>
#include <vector>

#include "vxtest/bank.h"
#include "vxtest/bank_files.h"

namespace vx::testbank {

// Where each bank was given, so that a second @bank names the first.
struct BankOrigins {
  std::string where[kAreaCount];
};

// Parses one source file (UTF-8) into `banks`; appends every error found.
void ParseBankSource(const std::string& file, const std::string& content, Banks* banks,
                     BankOrigins* origins, std::vector<Diagnostic>* errors);

// The source text of one bank, which parses back into the same bank; false
// when a line cannot be written as source.
bool FormatBankSource(int area, const Bank& bank, std::string* source, std::string* error);

}  // namespace vx::testbank
