// The scenario runner's script reader against any text, line by line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/sim/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int line = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    auto parsed = zarvella::sim::parseLine(text.substr(0, end), ++line);
    if (!parsed && parsed.error().rfind("line ", 0) != 0) std::abort();
    // npos is tested first because npos + 1 wraps to 0, which would hand back the same text and
    // loop forever. An empty line between two newlines still reaches the parser.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return 0;
}
