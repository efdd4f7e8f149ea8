/*
 * Moves whole files between disk and memory, and turns a stream that fails into an AudioFileError
 * naming the file.
 */
#include "byte_io.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

std::vector<std::uint8_t> readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AudioFileError(file + ": cannot be read");
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Catches a failed open as well, because writing to a stream that never opened leaves it in the
  // failed state.
  if (!out) throw AudioFileError(file + ": cannot be written");
}

}  // namespace zarvella::sound
