#pragma once

#include <cstddef>
#include <string_view>

#include "seam/platform.hpp"

namespace zarvella {

// A content file built into the browser build's code (embed_content.py writes the table).
struct EmbeddedFile {
  std::string_view path;  // relative to the content folder, as the game asks for it
  std::string_view bytes;
};
extern const EmbeddedFile kEmbeddedContent[];
extern const size_t kEmbeddedContentCount;

// The content the browser build carries in its own memory.
class EmbeddedContentSource final : public ContentSource {
 public:
  std::optional<std::string> read(std::string_view path) override {
    for (size_t i = 0; i < kEmbeddedContentCount; ++i) {
      if (kEmbeddedContent[i].path == path) return std::string(kEmbeddedContent[i].bytes);
    }
    return std::nullopt;
  }
};

}  // namespace zarvella
