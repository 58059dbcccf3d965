#pragma once
// The file layer under every data file. Text is read the same way
// everywhere: raw bytes with every CR (13) dropped, a byte 26 taken as the end
// of the data, and positions counted on the stored bytes (CRs included).
// An I/O error on an open file (the platform's failing disk or device) goes to
// the error handler, which answers Retry (true) or ends the program.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// Called with a short description of the failing operation; true means retry.
using IoErrorHandler = std::function<bool(std::string_view what)>;

// Tests make operations fail: the hook is asked before each operation and
// returns 0 to let it run, or the errno to fail it with (EIO reaches the
// error handler; other values are plain failures such as a full disk).
using FileFaultHook = std::function<int(std::string_view operation, const std::string& path)>;
void SetFileFaultHookForTesting(FileFaultHook hook);

// Where the decoders take their next character from: the lesson file
// (LessonStream) or bytes in memory (MemorySource).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Next character, or -1 at the end of the data.
  virtual int Get() = 0;
  // Position of the next stored byte not yet read.
  virtual int32_t Tell() = 0;
  // Positions the source at a stored byte offset; false when it cannot.
  virtual bool Seek(int32_t offset) = 0;
  // A decimal number (files/decimal.h); the character that ends it stays unread.
  bool ReadInt(int32_t* value);
};

// The lesson file as a stream of characters, read only. It holds one block
// of the file, read in one read(2) from where a read first needs it: a page
// and the headers around it come from memory, and a seek costs nothing.
class LessonStream : public ByteSource {
 public:
  LessonStream() = default;
  LessonStream(const LessonStream&) = delete;
  LessonStream& operator=(const LessonStream&) = delete;
  ~LessonStream() override { Close(); }

  bool Open(const std::string& path);
  // Opens the same path again (the file there may have been replaced), at
  // the same position, the block held dropped; the old handle stays when
  // that fails.
  bool Reopen();
  bool is_open() const { return file_ != nullptr; }
  void Close();
  void set_error_handler(IoErrorHandler handler) { on_error_ = std::move(handler); }
  const IoErrorHandler& error_handler() const { return on_error_; }

  // Next character after CR removal; -1 at the end of the data (end of file or 26).
  int Get() override;
  // Position of the next stored byte not yet read.
  int32_t Tell() override;
  bool Seek(int32_t offset) override;
  // Number of stored bytes in the file (0 when none is open).
  int32_t Size();

 private:
  int RawGet();
  void DropBlock();
  std::FILE* file_ = nullptr;
  std::string path_;
  IoErrorHandler on_error_;
  int32_t position_ = 0;  // of the next stored byte
  // Larger than any page with its header, so that PgDn reads at most once.
  char block_[8192];
  int32_t block_start_ = 0;
  int32_t block_size_ = 0;
};

// A data file the tutor writes (session, colour) or reads once (index).
class DataFile {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile() { Close(); }

  // mode as for fopen; "b" is implied (no translation ever happens here).
  bool Open(const std::string& path, const char* mode);
  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  void Close();
  void set_error_handler(IoErrorHandler handler) { on_error_ = std::move(handler); }
  const IoErrorHandler& error_handler() const { return on_error_; }

  bool Seek(long offset);
  // Writes all bytes; false when the write failed.
  bool Write(std::string_view bytes);
  bool Flush();
  // Reads up to n raw bytes; returns how many were read.
  size_t Read(void* buffer, size_t n);
  // Everything from the position to the end, in one read: the records are
  // decoded from memory (data/index_file, data/session_record).
  std::string ReadAll();

 private:
  bool Failed(std::string_view what);
  std::FILE* file_ = nullptr;
  std::string path_;
  IoErrorHandler on_error_;
};

// The file search of the data files and the test program: `name` in the
// current directory, then in the current directory and each PATH directory in
// turn. Returns the name to open ("" when not found): the plain name when it
// is in the current directory, else the full name found (a relative PATH
// directory is taken from the current directory, so the name stays usable).
std::string FindDataFile(const std::string& name);

bool FileExists(const std::string& path);

}  // namespace vx
