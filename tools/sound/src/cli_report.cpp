/*
 * Prints the sound lengths and the listening check. lengthsCommand builds its whole text before
 * printing, so a fault leaves no partial list on out. statsCommand catches file faults sound by
 * sound and carries on, so one unreadable file does not hide the results of the rest.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "cli_commands.hpp"
#include "zarvella/sound/asset_folder.hpp"
#include "zarvella/sound/levels.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

namespace {

std::string decibels(double value) {
  // Digital silence has no finite level, and its peak arrives here as minus infinity.
  if (std::isinf(value)) return "-inf";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// One line of the listening check; false when the sound fails it.
bool reportAsset(const AssetFile& asset, std::ostream& out) {
  // Names fill a 16-character column: "great" is followed by 11 spaces, and a name of 16 or more
  // still gets one.
  out << asset.name << std::string(asset.name.size() < 16 ? 16 - asset.name.size() : 1, ' ');
  if (asset.file.empty()) {
    out << "MISSING\n";
    return false;
  }
  const std::string length = std::to_string(std::llround(assetLengthMs(asset)));
  out << padded(length, 6) << " ms";
  // An Ogg passes the check once its length has been read.
  if (asset.file.extension() == ".ogg") {
    out << "  (Ogg recording: levels not measured)\n";
    return true;
  }
  const Levels levels = measureLevels(readWav(asset.file));
  out << "  peak " << padded(decibels(levels.peakDbfs), 5) << " dBFS  rms "
      << padded(decibels(levels.rmsDbfs), 5) << " dBFS";
  if (asset.recorded) out << "  (recording)";
  if (levels.silent) out << "  SILENT";
  if (levels.clipped) out << "  CLIPPED";
  out << "\n";
  return !levels.silent && !levels.clipped;
}

}  // namespace

int lengthsCommand(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  try {
    out << lengthsText(listAssets(folder));
    return 0;
  } catch (const AudioFileError& error) {
    err << "zarvella-sound: " << folder.string() << ": " << error.what() << "\n";
    return 1;
  }
}

int statsCommand(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  bool allGood = true;
  for (const AssetFile& asset : listAssets(folder)) {
    try {
      // reportAsset stands before the && so that it still runs, and prints its line, after an
      // earlier sound has failed.
      allGood = reportAsset(asset, out) && allGood;
    } catch (const AudioFileError& error) {
      // The name is already on out when reading fails, so this word completes its line.
      out << "UNREADABLE\n";
      err << "zarvella-sound: " << error.what() << "\n";
      allGood = false;
    }
  }
  return allGood ? 0 : 1;
}

}  // namespace zarvella::sound
