#pragma once
// Helpers for the question tests: key scripts written as text and keys, and
// running a screen until its script has ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "console/headless_platform.h"
#include "tests/support/headless_tutor.h"

namespace vx::testing {

// A script of typed text and single keys: Keys({"abcd", key::kLeft, "x"}).
using KeyPart = std::variant<const char*, int>;
inline std::vector<int> Keys(std::initializer_list<KeyPart> parts) {
  std::vector<int> keys;
  for (const KeyPart& p : parts) {
    if (const int* k = std::get_if<int>(&p)) {
      keys.push_back(*k);
    } else {
      for (const char* c = std::get<const char*>(p); *c != '\0'; ++c) keys.push_back(static_cast<unsigned char>(*c));
    }
  }
  return keys;
}

inline void Push(HeadlessPlatform& platform, const std::vector<int>& keys) {
  for (int k : keys) platform.PushKey(k);
}

}  // namespace vx::testing
