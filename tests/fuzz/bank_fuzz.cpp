// The question bank's reader against any text: the bank, or faults that each say where.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/bank.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zarvella::BankReading reading = zarvella::readBank("questions.tsv", text);
  for (const std::string& fault : reading.faults) {
    if (fault.rfind("questions.tsv", 0) != 0) std::abort();
  }
  zarvella::utf8Length(text);
  return 0;
}
