// The index reader on any bytes: the tables are filled or left alone, never
// read or written past.
#include "fuzz/fuzz_support.h"
#include "data/data_file.h"
#include "data/index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const auto path = fuzz::WorkDir() / "VXTUTOR.NDX";
  fuzz::WriteFile(path, fuzz::Bytes(data, size));
  DataFile file;
  if (!file.Open(path.string(), "r")) std::abort();
  TopicTables tables;
  ReadIndex(file, tables);
  return 0;
}
