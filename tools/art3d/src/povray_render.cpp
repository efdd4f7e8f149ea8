/*
 * Runs the povray program through the shell and turns the PNG it writes into a layer of straight
 * RGBA. povray_render saves the scene in the work folder, waits for the command to end and only
 * then reads the picture back. The file names inside the work folder are fixed, so renders running
 * at the same time each need a folder of their own, as render_set gives its workers.
 */
#include "povray_render.hpp"

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "zarvella/art/picture.hpp"

namespace zarvella::art3d {

namespace {

// Only standard output comes through the pipe, so the callers add 2>&1 to have error messages in
// the text too. A failure throws with the last 1500 characters: of 2000, those from 500 on.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  if (status != 0)
    throw std::runtime_error("povray failed:\n" +
                             output.substr(output.size() > 1500 ? output.size() - 1500 : 0));
  return output;
}

// cairo reads PNG into premultiplied ARGB words; the layer is straight RGBA.
CarLayer read_layer(const std::filesystem::path& png) {
  // cairo returns a surface object even when reading fails, so the status tells success, and the
  // failed surface is destroyed as well.
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error("cannot read the rendered car " + png.string());
  }
  CarLayer layer{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), {}};
  // cairo may pad its rows, so they are stepped by the stride and not by width times four.
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  layer.rgba.resize(static_cast<std::size_t>(layer.width) * layer.height * 4);
  for (int y = 0; y < layer.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < layer.width; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      std::uint8_t* out = &layer.rgba[(static_cast<std::size_t>(y) * layer.width + x) * 4];
      const auto straight = [a](unsigned v) {
        // Undoes the premultiplying, rounding to nearest: alpha 128 with a stored 64 gives (16320
        // + 64) / 128 = 128. Zero alpha would divide by zero, so it gives 0.
        return static_cast<std::uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
      };
      out[0] = straight((p >> 16) & 0xff);
      out[1] = straight((p >> 8) & 0xff);
      out[2] = straight(p & 0xff);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  cairo_surface_destroy(s);
  return layer;
}

}  // namespace

CarLayer povray_render(const std::string& scene, const std::filesystem::path& work, int threads) {
  std::filesystem::create_directories(work);
  const std::filesystem::path pov = work / "car.pov";
  const std::filesystem::path png = work / "car.png";
  // The temporary stream closes at the end of this statement, so the scene is on disk before
  // povray opens it.
  std::ofstream(pov) << scene;
  // Anti-aliasing without jitter, so the same scene gives the same pixels on every run.
  const std::string command =
      "povray +I'" + pov.string() + "' +O'" + png.string() + "' +W" +
      std::to_string(art::kPictureWidth) + " +H" + std::to_string(art::kPictureHeight) +
      " +A0.1 +AM2 +R2 -J +UA +FN8 -D -V -GA +WT" + std::to_string(threads) + " 2>&1";
  // A failed run throws here, so a car.png left by an earlier car in the same folder is not taken
  // for this one.
  run(command);
  return read_layer(png);
}

std::string povray_version() {
  const std::string text = run("povray --version 2>&1 | head -1");
  return text.substr(0, text.find('\n'));
}

}  // namespace zarvella::art3d
