#pragma once
// What the fuzz targets share: one scratch folder per process (in /dev/shm
// when there is one, else /tmp), entered only
// while the tutor opens its data files by plain name (libFuzzer reads its
// corpus folders by the names given on its command line), and a tutor on
// the headless platform whose key script ends.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "console/console.h"
#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "shell/tutor.h"

namespace vx::fuzz {

// The scratch folder, made on the first call and removed when the fuzzer
// ends normally (after a crash it stays, holding what the run saw).
inline const std::filesystem::path& WorkDir() {
  struct Scratch {
    std::filesystem::path dir;
    Scratch() {
      // In memory where the machine has it: the targets write a file per
      // input, and the safe file layer syncs what it writes.
      char in_memory[] = "/dev/shm/vx_fuzz_XXXXXX";
      char on_disk[] = "/tmp/vx_fuzz_XXXXXX";
      const char* made = ::mkdtemp(in_memory);
      if (made == nullptr) made = ::mkdtemp(on_disk);
      if (made == nullptr) std::abort();
      dir = made;
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static const Scratch scratch;
  return scratch.dir;
}

// The scratch folder as the current directory for one run.
class InWorkDir {
 public:
  InWorkDir() : old_(std::filesystem::current_path()) { std::filesystem::current_path(WorkDir()); }
  ~InWorkDir() { std::filesystem::current_path(old_); }
  InWorkDir(const InWorkDir&) = delete;
  InWorkDir& operator=(const InWorkDir&) = delete;

 private:
  std::filesystem::path old_;
};

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) std::abort();
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FuzzTutor {
  HeadlessPlatform platform;
  Console con{platform};
  Tutor tutor{con};
};

// The compiled fixture course (lesson, index and VX TEST's pair) copied into
// the scratch folder once, for the targets that need a sound course around
// the damaged file.
inline void InstallFixtureCourse() {
  static const bool installed = [] {
    const std::filesystem::path from = std::filesystem::path(VX_BINARY_DIR) / "fixtures" / "course";
    for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX"})
      WriteFile(WorkDir() / name, ReadFile(from / name));
    return true;
  }();
  (void)installed;
}

// Runs `body`; true when it returned, false when it waited beyond the key
// script or ended the program.
inline bool RunScripted(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const ScriptEnded&) {
  } catch (const HeadlessExit&) {
  }
  return false;
}

// A few keys for a page or screen that asks something: an answer typed and
// entered, a wrong one, then leaving.
inline void PushAnswerKeys(HeadlessPlatform& platform) {
  platform.PushText("DIR");
  platform.PushKey(key::kEnter);
  platform.PushText("1");
  platform.PushKeys({key::kEnter, key::kDown, key::kPgDn, key::kEsc});
}

}  // namespace vx::fuzz
