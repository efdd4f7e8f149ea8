#pragma once

#include <string_view>

namespace zarvella::sound {

// Stored as the WAV's "software" tag; how a render tells its own files from recordings.
inline constexpr std::string_view kRenderSignature = "zarvella-sound";

}  // namespace zarvella::sound
