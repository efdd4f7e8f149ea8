// The progress store's reader against any bytes in its file: a record or a clear fault.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/slot_store.hpp"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path made = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zarvella-fuzz-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte says which file the rest lands in: the hot slots or the checkpoint.
  if (size == 0) return 0;
  std::filesystem::remove(folder() / "zarvella.slots");
  std::filesystem::remove(folder() / "zarvella.ckpt");
  std::ofstream(folder() / (data[0] % 2 ? "zarvella.slots" : "zarvella.ckpt"), std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  zarvella::Expected<zarvella::StoreRecord> record =
      zarvella::SlotFileStore::peek(folder(), "zarvella");
  if (!record && record.error().empty()) std::abort();  // a fault always says what it is
  zarvella::decodeRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
