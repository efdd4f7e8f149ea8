/*
 * Finds the file that plays for each sound and works out how long it lasts. listAssets looks up
 * every game sound first, so a missing one still gets an entry, with an empty path, and
 * lengthsText turns such an entry into an error. WAV files are opened for their headers alone,
 * both to tell a render from a recording and to measure them.
 */
#include "zarvella/sound/asset_folder.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "zarvella/sound/game_sounds.hpp"
#include "zarvella/sound/ogg_length.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

namespace fs = std::filesystem;

namespace {

bool isSoundFile(const fs::path& file) {
  return file.extension() == ".wav" || file.extension() == ".ogg";
}

// A recording in Ogg wins over a WAV of the same name.
AssetFile findAsset(const fs::path& folder, const std::string& name) {
  const fs::path ogg = folder / (name + ".ogg");
  if (fs::exists(ogg)) return {name, ogg, true};
  const fs::path wav = folder / (name + ".wav");
  if (!fs::exists(wav)) return {name, {}, false};
  return {name, wav, !renderedHere(wav)};
}

std::set<std::string> otherSoundNames(const fs::path& folder) {
  std::set<std::string> names;
  // Iterating a folder that does not exist would throw; returning no names lets the game's sounds
  // be listed as missing instead.
  if (!fs::is_directory(folder)) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || !isSoundFile(entry.path())) continue;
    // NAME.wav and NAME.ogg share one stem, so the set keeps a single entry for them, and it also
    // puts the names in sorted order.
    const std::string name = entry.path().stem().string();
    if (std::find(kGameSounds.begin(), kGameSounds.end(), name) == kGameSounds.end())
      names.insert(name);
  }
  return names;
}

}  // namespace

bool renderedHere(const fs::path& wav) {
  try {
    return readWav(wav, WavPart::HeaderOnly).renderedHere;
  } catch (const AudioFileError&) {
    return false;  // an unreadable file is still the publisher's: reported, never replaced
  }
}

std::vector<AssetFile> listAssets(const fs::path& folder) {
  std::vector<AssetFile> assets;
  for (std::string_view name : kGameSounds) assets.push_back(findAsset(folder, std::string(name)));
  for (const std::string& name : otherSoundNames(folder)) assets.push_back(findAsset(folder, name));
  return assets;
}

double assetLengthMs(const AssetFile& asset) {
  if (asset.file.extension() == ".ogg") return oggLengthMs(asset.file);
  const WavContents wav = readWav(asset.file, WavPart::HeaderOnly);
  // 66150 frames at 44100 Hz give 1500 ms. Frames already count all channels together, so stereo
  // needs no halving.
  return wav.frames * 1000.0 / wav.sampleRate;
}

std::string lengthsText(const std::vector<AssetFile>& assets) {
  std::string text;
  for (const AssetFile& asset : assets) {
    if (asset.file.empty())
      throw AudioFileError("the game's sound '" + asset.name + "' is missing (no " + asset.name +
                           ".wav or .ogg)");
    text += asset.name + " " + std::to_string(std::llround(assetLengthMs(asset))) + "\n";
  }
  return text;
}

}  // namespace zarvella::sound
