#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace zarvella {

// Reads the lengths the sound renderer wrote ("NAME LENGTH_MS" a line); empty when absent.
std::map<std::string, double> readSoundLengths(const std::filesystem::path& file);

}  // namespace zarvella
