#pragma once

#include <cairo.h>

#include <filesystem>

namespace zarvella::art {

// Writes an RGB24 cairo image as an 8-bit RGB PNG. Uses libpng's fast
// compression: cairo's own writer spends most of the build's drawing time
// in zlib. Throws std::runtime_error naming the file on failure.
void write_png(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace zarvella::art
