// The screen layout's reader against any text: a tree that builds, or a fault naming the file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/layout.hpp"
#include "core/screen_builder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zarvella::Expected<zarvella::LayoutNode> layout = zarvella::parseLayout("game.layout", text);
  if (!layout) {
    if (layout.error().rfind("game.layout", 0) != 0) std::abort();
    return 0;
  }
  std::shared_ptr<zarvella::Element> tree = zarvella::buildTree(*layout, nullptr);
  for (int tick = 0; tick < 8; ++tick) tree->advance();
  return 0;
}
