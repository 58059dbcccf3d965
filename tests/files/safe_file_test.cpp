/*
 * Runs the file functions against real files, links, folders and fifos, and checks return value,
 * errno and what is left on disk. Names are relative and belong to the folder a TempDir sets up,
 * so each test that touches files creates one first. The injected I/O fault outlives the call that
 * sets it, so the tests that use one clear it with std::nullopt before they end. The last test
 * passes its own clock value, so no test has to wait for a file to age.
 */
#include "files/safe_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(SafeFile, OnlyRegularFilesOpenAndNoneIsInherited) {
  TempDir dir;
  TempDir::Write("plain", "data");
  dir.Dir("folder");
  // Opening a fifo for reading normally blocks until a writer appears, so an open without
  // O_NONBLOCK would hang here instead of failing.
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_symlink("/dev/zero", "zero");
  fs::create_symlink("plain", "link");
  const struct Case {
    const char* path;
    int error;  // 0: opens
  } cases[] = {
      {"plain", 0}, {"link", 0}, {"folder", EISDIR}, {"fifo", EINVAL}, {"zero", EINVAL}, {"missing", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (int access : {O_RDONLY, O_RDWR}) {
      // Cleared so that an error left by the previous case cannot satisfy the check below.
      errno = 0;
      const int fd = OpenDataFileDescriptor(c.path, access);
      if (c.error == 0) {
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        // Non-blocking mode must not remain on the descriptor handed out, whatever the open itself
        // used.
        EXPECT_FALSE(::fcntl(fd, F_GETFL) & O_NONBLOCK);
        ::close(fd);
      } else {
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(errno, c.error);
      }
    }
  }
}

TEST(SafeFile, ReadWholeFileIsBoundedByItsLimit) {
  TempDir dir;
  TempDir::Write("ten", "0123456789");
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile("ten", 10, &bytes));
  EXPECT_EQ(bytes, "0123456789");
  // The limit is inclusive: ten bytes pass with 10 and fail with 9.
  EXPECT_FALSE(ReadWholeFile("ten", 9, &bytes));
  EXPECT_EQ(errno, EFBIG);
  fs::create_symlink("/dev/zero", "zero");
  EXPECT_FALSE(ReadWholeFile("zero", 1000, &bytes));
}

TEST(SafeFile, ReplaceFileMakesOrReplacesAWholeFile) {
  TempDir dir;
  EXPECT_EQ(ReplaceFile("new", "fresh", InPlace::kNever), 0);
  EXPECT_EQ(TempDir::Read("new"), "fresh");
  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the new file must have mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status("new").permissions(), static_cast<fs::perms>(0666 & ~mask));

  TempDir::Write("old", "a longer old content");
  fs::permissions("old", static_cast<fs::perms>(0640));
  EXPECT_EQ(ReplaceFile("old", "short", InPlace::kNever), 0);
  EXPECT_EQ(TempDir::Read("old"), "short");  // nothing of the old tail
  EXPECT_EQ(fs::status("old").permissions(), static_cast<fs::perms>(0640));

  TempDir::Write("target", "someone else's");
  fs::create_symlink("target", "link");
  EXPECT_EQ(ReplaceFile("link", "ours", InPlace::kWhenFolderIsReadOnly), 0);
  EXPECT_EQ(TempDir::Read("target"), "someone else's");
  // symlink_status does not follow links, so this shows that the link itself gave way to a regular
  // file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("link")));

  dir.Dir("folder");
  EXPECT_EQ(ReplaceFile("folder", "x", InPlace::kWhenFolderIsReadOnly), EISDIR);
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  EXPECT_EQ(ReplaceFile("fifo", "x", InPlace::kWhenFolderIsReadOnly), EINVAL);
  EXPECT_TRUE(fs::is_fifo("fifo"));
  // The six are new, old, target, link, folder and fifo.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 6);  // no temporaries
}

TEST(SafeFile, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  TempDir::Write("locked", "kept");
  // A rename needs write permission on the folder only, so the refusal has to come from looking at
  // the file's own mode.
  fs::permissions("locked", fs::perms::owner_read);
  EXPECT_EQ(ReplaceFile("locked", "new", InPlace::kNever), EACCES);
  EXPECT_EQ(TempDir::Read("locked"), "kept");
}

TEST(SafeFile, RetryWritesTheWholeFileAgain) {
  TempDir dir;
  TempDir::Write("file", "old");
  SetIoFaultForTesting(IoFault{"write", 1, EIO, true});
  int asked = 0;
  // The callback would allow four retries; one is enough because the fault fires once. A
  // half-written first attempt must leave no trace in the result.
  EXPECT_EQ(ReplaceFileRetrying("file", "the new content", InPlace::kNever, [&asked] { return ++asked < 5; }), 0);
  SetIoFaultForTesting(std::nullopt);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(TempDir::Read("file"), "the new content");
}

TEST(SafeFile, TheFaultLayerFailsTheNthCallAndAShortOneHalfway) {
  TempDir dir;
  SetIoFaultForTesting(IoFault{"write", 2, ENOSPC, true});
  EXPECT_EQ(ReplaceFile("a", "first", InPlace::kNever), 0);  // write #1
  EXPECT_FALSE(IoFaultFired());
  EXPECT_EQ(ReplaceFile("b", "0123456789", InPlace::kNever), ENOSPC);  // #2 half, #3 fails
  EXPECT_TRUE(IoFaultFired());
  EXPECT_EQ(ReplaceFile("c", "later", InPlace::kNever), 0);  // once only
  SetIoFaultForTesting(std::nullopt);
  EXPECT_FALSE(fs::exists("b"));
  EXPECT_EQ(TempDir::Read("c"), "later");
}

TEST(SafeFile, TemporariesNameTheirWriter) {
  TempDir dir;
  std::string temporary;
  ASSERT_EQ(WriteTemporaryBeside("VXTUTOR.DEF", "x", &temporary), 0);
  EXPECT_EQ(TemporaryWriter(fs::path(temporary).filename().string()), ::getpid()) << temporary;
  // A name counts only as a dot, a non-empty name, ".new", a positive process id that fits pid_t,
  // a dot and a number; otherwise the writer is 0. In ".x.new.new7.2" the last ".new" is the one
  // that counts.
  const std::pair<const char*, pid_t> cases[] = {
      {".VXTUTOR.DEF.new123.4", 123}, {".a.new1.1", 1},          {".x.new.new7.2", 7},
      {"VXTUTOR.DEF.new123.4", 0},    {".VXTUTOR.DEF.new123", 0}, {".VXTUTOR.DEF.new123.", 0},
      {".new5.1", 0},                 {".a.new12x.3", 0},         {".a.new0.1", 0},
      {".a.new99999999999.1", 0},     {".VXTUTOR.TXT.a1B2c3", 0}, {"", 0},
  };
  for (const auto& [name, writer] : cases) EXPECT_EQ(TemporaryWriter(name), writer) << name;
}

TEST(SafeFile, ATemporaryIsStaleWhenItsWriterIsGoneOrAfterAnHour) {
  // The child is reaped before its id is used, since an unreaped child still exists as a process.
  const pid_t gone = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  const std::time_t now = 1767000000;
  EXPECT_TRUE(TemporaryIsStale(gone, now, now));
  EXPECT_FALSE(TemporaryIsStale(::getppid(), now, now));
  EXPECT_FALSE(TemporaryIsStale(::getpid(), now, now));  // this process may be writing it
  // Writer 0 means unknown, so age alone decides: 3600 seconds is still fresh, 3601 is stale. Past
  // that limit even a living writer does not keep the file.
  EXPECT_FALSE(TemporaryIsStale(0, now - 3600, now));
  EXPECT_TRUE(TemporaryIsStale(0, now - 3601, now));
  EXPECT_TRUE(TemporaryIsStale(::getppid(), now - 3601, now));
}

}  // namespace
}  // namespace vx
