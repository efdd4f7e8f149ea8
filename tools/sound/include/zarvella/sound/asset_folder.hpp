#pragma once

// The game's assets folder as far as sound goes: which file plays for each
// sound, how long it lasts, and the render that fills it. A publisher's
// recording (NAME.ogg, or a NAME.wav this tool did not write) always wins
// over a rendered sound and is never overwritten.

#include <filesystem>
#include <string>
#include <vector>

#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

inline constexpr std::string_view kLengthsFile = "lengths.txt";

struct AssetFile {
  std::string name;
  std::filesystem::path file;  // empty when the sound is missing
  bool recorded = false;
};

// True only for a readable WAV that this tool wrote; anything else is the publisher's.
bool renderedHere(const std::filesystem::path& wav);

// The game's sounds first, in their usual order, then any other sound files in the folder.
std::vector<AssetFile> listAssets(const std::filesystem::path& folder);

// Throws AudioFileError when the file cannot be read.
double assetLengthMs(const AssetFile& asset);

// "NAME LENGTH_MS" lines, as the game reads them from lengths.txt.
std::string lengthsText(const std::vector<AssetFile>& assets);

struct RenderReport {
  std::vector<std::string> rendered;
  std::vector<std::string> keptRecordings;
};

// Renders every recipe into the folder, keeping recordings, then writes lengths.txt.
RenderReport renderInto(const std::vector<SoundRecipe>& recipes,
                        const std::filesystem::path& folder);

}  // namespace zarvella::sound
