#include "tools/vxlesson/build_command.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "tools/vxlesson/course_reader.h"
#include "vxtest/test_bank.h"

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

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return !f.fail();
}

}  // namespace

bool WriteCompiledCourse(const CompiledCourse& course, const std::filesystem::path& out_dir,
                         std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (!fs::is_directory(out_dir, ec)) {
    *error = out_dir.string() + ": cannot create the folder";
    return false;
  }
  const std::pair<const char*, const std::string*> files[] = {
      {"VXTUTOR.TXT", &course.lesson.txt},
      {"VXTUTOR.NDX", &course.lesson.ndx},
      {"VXTEST.TXT", &course.test_txt},
      {"VXTEST.NDX", &course.test_ndx},
  };
  std::vector<fs::path> temporaries;
  const auto discard = [&] {
    for (const fs::path& t : temporaries) fs::remove(t, ec);
  };
  for (const auto& [name, bytes] : files) {
    const fs::path temp = out_dir / (std::string(".") + name + ".new");
    temporaries.push_back(temp);
    if (!WriteFile(temp, *bytes)) {
      *error = temp.string() + ": cannot write";
      discard();
      return false;
    }
  }
  for (size_t i = 0; i < temporaries.size(); ++i) {
    fs::rename(temporaries[i], out_dir / files[i].first, ec);
    if (ec) {
      *error = (out_dir / files[i].first).string() + ": " + ec.message();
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
