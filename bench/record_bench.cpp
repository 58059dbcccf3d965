// record_bench: the figures of the learner record's readers, measured on
// real runs of vxtutor (not a timed test). Each program given is copied into
// an install of its own (bin/ beside share/vxtutor/ holding the course) and
// run on generated records: --progress on records of 10 and 100 MB (peak
// memory, time per MB), on records of 20,000 and 200,000 distinct test
// names, and --report over 10,000 learner folders without an index of their
// own (time per folder, and how often the installed index was opened, seen
// through strace when the machine has it).
//
//   record_bench COURSE_FOLDER VXTUTOR [OLD_VXTUTOR]
//
// COURSE_FOLDER holds VXTUTOR.TXT and VXTUTOR.NDX (build/course).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
  double seconds = 0;
  long peak_kb = 0;
  int status = -1;
};

// Runs `args` in `folder` with a home of its own, output to /dev/null.
Run RunIn(const fs::path& folder, const std::vector<std::string>& args, const fs::path& scratch) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string home = "HOME=" + (scratch / "home").string();
  const std::string state = "XDG_STATE_HOME=" + (scratch / "state").string();
  std::vector<char*> env = {const_cast<char*>(home.c_str()), const_cast<char*>(state.c_str()),
                            const_cast<char*>("PATH=/nonexistent"), const_cast<char*>("LANG=C.UTF-8"), nullptr};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(127);
  }
  Run run;
  int status = 0;
  struct rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// The topics of the course as (menu, item, pages), from the index's page counts.
struct Topic {
  int menu, item, pages;
};
std::vector<Topic> TopicsOf(const fs::path& index) {
  std::ifstream in(index);
  std::vector<long> values;
  for (long v; in >> v;) values.push_back(v);
  std::vector<Topic> topics;
  for (int slot = 0; slot < 324 && 324 + slot < static_cast<int>(values.size()); ++slot)
    if (values[324 + slot] > 0) topics.push_back({slot / 18, slot % 18 + 1, static_cast<int>(values[324 + slot])});
  return topics;
}

// A learner's record of about `bytes`, walking the course over and over.
void WriteRecord(const fs::path& path, size_t bytes, const std::vector<Topic>& topics) {
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  char line[200];
  for (size_t n = 0; written < bytes; ++n) {
    const Topic& t = topics[n % topics.size()];
    const int day = 1 + static_cast<int>(n / 1000 % 28);
    int len = std::snprintf(line, sizeof line, "2026-12-%02dT09:00:00Z topic-opened menu=%d item=%d page=1;\n", day,
                            t.menu, t.item);
    out.write(line, len);
    written += static_cast<size_t>(len);
    for (int p = 1; p <= t.pages && written < bytes; ++p) {
      len = std::snprintf(line, sizeof line, "2026-12-%02dT09:01:00Z page-shown menu=%d item=%d page=%d;\n", day,
                          t.menu, t.item, p);
      out.write(line, len);
      written += static_cast<size_t>(len);
      if (p % 3 == 0) {
        len = std::snprintf(line, sizeof line,
                            "2026-12-%02dT09:02:00Z question menu=%d item=%d page=%d result=right tries=%d;\n", day,
                            t.menu, t.item, p, 1 + p % 2);
        out.write(line, len);
        written += static_cast<size_t>(len);
      }
    }
    len = std::snprintf(line, sizeof line, "2026-12-%02dT09:09:00Z test name=DOS right=%d total=20 missed=1,5;\n",
                        day, static_cast<int>(18 - n % 3));
    out.write(line, len);
    written += static_cast<size_t>(len);
  }
}

void WriteTestNames(const fs::path& path, int names) {
  std::ofstream out(path, std::ios::binary);
  char line[120];
  for (int n = 0; n < names; ++n)
    out.write(line,
              std::snprintf(line, sizeof line, "2026-12-01T09:00:00Z test name=T%07d right=1 total=2 missed=2;\n", n));
}

// How many times a run opened an index, counted by strace; -1 without strace.
long IndexOpens(const fs::path& folder, const std::vector<std::string>& args, const fs::path& scratch) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) return -1;
  const fs::path trace = scratch / "trace.txt";
  std::vector<std::string> traced = {"/usr/bin/strace", "-f", "-e", "trace=open,openat", "-o", trace.string()};
  traced.insert(traced.end(), args.begin(), args.end());
  RunIn(folder, traced, scratch);
  std::ifstream in(trace);
  long opens = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("VXTUTOR.NDX\"") != std::string::npos && line.find("= -1") == std::string::npos) ++opens;
  return opens;
}

// The program copied into an install of its own: its installed course is share/vxtutor.
std::string Install(const fs::path& program, const fs::path& course, const fs::path& prefix) {
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "vxtutor");
  fs::copy_file(program, prefix / "bin" / "vxtutor", fs::copy_options::overwrite_existing);
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"})
    fs::copy_file(course / name, prefix / "share" / "vxtutor" / name, fs::copy_options::overwrite_existing);
  return (prefix / "bin" / "vxtutor").string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: record_bench COURSE_FOLDER VXTUTOR [OLD_VXTUTOR]\n");
    return 2;
  }
  const fs::path course = argv[1];
  char name[] = "/tmp/vx_record_bench_XXXXXX";
  if (::mkdtemp(name) == nullptr) return 1;
  const fs::path scratch = name;
  fs::create_directories(scratch / "home");
  const std::vector<Topic> topics = TopicsOf(course / "VXTUTOR.NDX");

  // The learner's folders: a course folder with a record of each size.
  const fs::path learner = scratch / "learner";
  fs::create_directories(learner);
  for (const char* file : {"VXTUTOR.TXT", "VXTUTOR.NDX"}) fs::copy_file(course / file, learner / file);
  const size_t mb = 1 << 20;
  std::vector<std::pair<std::string, fs::path>> records;
  for (size_t size : {10 * mb, 100 * mb}) {
    const fs::path path = scratch / ("record-" + std::to_string(size / mb) + "MB.REC");
    WriteRecord(path, size, topics);
    records.push_back({std::to_string(size / mb) + " MB", path});
  }
  for (int names : {20000, 200000}) {
    const fs::path path = scratch / ("names-" + std::to_string(names) + ".REC");
    WriteTestNames(path, names);
    records.push_back({std::to_string(names) + " test names", path});
  }
  // The class: 10,000 folders of a small record each, no index of their own.
  const int kFolders = 10000;
  const fs::path klass = scratch / "class";
  std::vector<std::string> report_args = {"", "--report"};
  for (int n = 0; n < kFolders; ++n) {
    char folder[32];
    std::snprintf(folder, sizeof folder, "L%05d", n);
    fs::create_directories(klass / folder);
    WriteRecord(klass / folder / "VXTUTOR.REC", 2000 + n % 7 * 100, topics);
    report_args.push_back(folder);
  }

  for (int p = 2; p < argc; ++p) {
    const std::string program = Install(argv[p], course, scratch / ("install" + std::to_string(p)));
    std::printf("%s (%s)\n", argv[p], p == 2 ? "this build" : "for comparison");
    for (const auto& [what, path] : records) {
      fs::copy_file(path, learner / "VXTUTOR.REC", fs::copy_options::overwrite_existing);
      const Run run = RunIn(learner, {program, "--progress"}, scratch);
      const double size_mb = static_cast<double>(fs::file_size(path)) / mb;
      std::printf("  --progress, %-18s %8.0f ms  %7.1f ms/MB  peak RSS %7.1f MB  status %d\n", what.c_str(),
                  run.seconds * 1000, run.seconds * 1000 / size_mb, run.peak_kb / 1024.0, run.status);
    }
    report_args[0] = program;
    const Run run = RunIn(klass, report_args, scratch);
    std::printf("  --report, %d folders: %8.0f ms  %6.1f us/folder  peak RSS %6.1f MB  status %d\n", kFolders,
                run.seconds * 1000, run.seconds * 1e6 / kFolders, run.peak_kb / 1024.0, run.status);
    std::printf("  --report, %d folders: the index opened %ld times (strace)\n", kFolders,
                IndexOpens(klass, report_args, scratch));
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}
