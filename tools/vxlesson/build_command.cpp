#include "tools/vxlesson/build_command.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "files/safe_file.h"
#include "tools/vxlesson/course_reader.h"
#include "vxtest/bank_files.h"

namespace vx::vxlesson {

bool CompileCourse(const std::filesystem::path& course_dir, bool strict, Diagnostics& diags,
                   CompiledCourse* out) {
  diags.set_strict(strict);
  std::error_code ec;
  if (!std::filesystem::is_directory(course_dir, ec)) {
    diags.Error(course_dir.string(), 0, 0, "not a course folder");
    return false;
  }
  Course course;
  ReadCourse(course_dir, &course, diags);
  WriteLesson(course, course_dir.string(), diags, &out->lesson);
  std::vector<testbank::Diagnostic> bank_errors;
  if (!testbank::CompileBanks(course_dir, &out->test_txt, &out->test_ndx, &bank_errors) &&
      bank_errors.empty())
    diags.Error((course_dir / "tests").string(), 0, 0, "the test banks could not be compiled");
  for (const testbank::Diagnostic& d : bank_errors) diags.Error(d.file, d.line, d.column, d.message);
  return !diags.has_errors();
}

namespace {

// Whether `path` may be replaced by an output: nothing there, a regular file,
// or a link (the rename replaces the link itself, never what it points to).
bool MayReplace(const std::filesystem::path& path) {
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(path, ec).type();
  return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular ||
         type == std::filesystem::file_type::symlink;
}

}  // namespace

bool WriteCompiledCourse(const CompiledCourse& course, const std::filesystem::path& out_dir,
                         std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (!fs::is_directory(out_dir, ec)) {
    *error = Printable(out_dir.string()) + ": cannot create the folder";
    return false;
  }
  const std::pair<const char*, const std::string*> files[] = {
      {"VXTUTOR.TXT", &course.lesson.txt},
      {"VXTUTOR.NDX", &course.lesson.ndx},
      {"VXTEST.TXT", &course.test_txt},
      {"VXTEST.NDX", &course.test_ndx},
  };
  for (const auto& [name, bytes] : files) {
    if (!MayReplace(out_dir / name)) {
      *error = Printable((out_dir / name).string()) + ": not a regular file";
      return false;
    }
  }
  // All four are written before any is renamed, so a failure leaves the old
  // set in place.
  std::vector<std::string> temporaries;
  const auto discard = [&] {
    for (const std::string& t : temporaries) fs::remove(t, ec);
  };
  for (const auto& [name, bytes] : files) {
    std::string temp;
    if (const int failure = WriteTemporaryBeside((out_dir / name).string(), *bytes, &temp)) {
      *error = Printable((out_dir / name).string()) + ": cannot write (" + std::strerror(failure) + ")";
      discard();
      return false;
    }
    temporaries.push_back(temp);
  }
  for (size_t i = 0; i < temporaries.size(); ++i) {
    fs::rename(temporaries[i], out_dir / files[i].first, ec);
    if (ec) {
      *error = Printable((out_dir / files[i].first).string()) + ": " + ec.message();
      discard();
      return false;
    }
  }
  return true;
}

int RunBuild(const std::filesystem::path& course_dir, const std::filesystem::path& out_dir,
             bool strict, bool quiet, std::ostream& out, std::ostream& err) {
  Diagnostics diags;
  CompiledCourse compiled;
  const bool ok = CompileCourse(course_dir, strict, diags, &compiled);
  for (const Diagnostic& d : diags.all())
    if (!quiet || !d.warning) err << FormatDiagnostic(d) << '\n';
  if (!ok) {
    int errors = 0;
    for (const Diagnostic& d : diags.all()) errors += d.warning ? 0 : 1;
    err << errors << (errors == 1 ? " error" : " errors") << ": nothing written\n";
    return 1;
  }
  std::string error;
  if (!WriteCompiledCourse(compiled, out_dir, &error)) {
    err << error << '\n';
    return 1;
  }
  const LessonStats& s = compiled.lesson.stats;
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1f%%",
                s.text_cells == 0 ? 100.0 : 100.0 * static_cast<double>(s.packed_bytes) /
                                                static_cast<double>(s.text_cells));
  const auto count = [](long n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  out << "vxlesson: " << count(s.topics, "topic") << ", " << count(s.pages, "page") << ", "
      << count(s.definitions, "definition") << ", " << compiled.lesson.txt.size()
      << " bytes in VXTUTOR.TXT (text packed to " << ratio << ")\n";
  return 0;
}

}  // namespace vx::vxlesson
