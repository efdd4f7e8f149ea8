#pragma once

// How long a recorded Ogg (Vorbis or Opus) lasts, read from its headers and
// its last page, without decoding it.

#include <filesystem>

namespace zarvella::sound {

// Throws AudioFileError naming the file when it is not a readable Ogg Vorbis or Opus stream.
double oggLengthMs(const std::filesystem::path& file);

}  // namespace zarvella::sound
