/*
 * Reads pairs of name and length split by whitespace, skipping lengths that are not positive
 * numbers; a repeated name keeps its last valid length.
 */
#include "platform/sound_lengths.hpp"

#include <fstream>

#include "seam/number_text.hpp"

namespace zarvella {

std::map<std::string, double> readSoundLengths(const std::filesystem::path& file) {
  std::map<std::string, double> lengths;
  std::ifstream in(file);
  std::string name;
  std::string length;
  while (in >> name >> length) {
    if (std::optional<double> ms = parseReal(length); ms && *ms > 0) lengths[name] = *ms;
  }
  return lengths;
}

}  // namespace zarvella
