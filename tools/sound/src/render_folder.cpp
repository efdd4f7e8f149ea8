#include <fstream>
#include <functional>
#include <future>

#include "zarvella/sound/asset_folder.hpp"
#include "zarvella/sound/render.hpp"
#include "zarvella/sound/wav_file.hpp"

namespace zarvella::sound {

namespace fs = std::filesystem;

namespace {

// Written beside and then moved over, so the game never opens a half-written file.
void writeWavInPlace(const fs::path& file, const Pcm& pcm) {
  const fs::path part = fs::path(file).concat(".part");
  writeWav(part, pcm);
  fs::rename(part, file);
}

void writeTextInPlace(const fs::path& file, const std::string& text) {
  const fs::path part = fs::path(file).concat(".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw AudioFileError(part.string() + ": cannot be written");
  }
  fs::rename(part, file);
}

bool keepRecording(const fs::path& folder, const std::string& name) {
  const fs::path wav = folder / (name + ".wav");
  const bool ourWav = fs::exists(wav) && renderedHere(wav);
  if (fs::exists(folder / (name + ".ogg"))) {
    if (ourWav) fs::remove(wav);  // an old render beside the recording would be a second copy
    return true;
  }
  return fs::exists(wav) && !ourWav;
}

}  // namespace

RenderReport renderInto(const std::vector<SoundRecipe>& recipes, const fs::path& folder) {
  fs::create_directories(folder);
  RenderReport report;
  std::vector<const SoundRecipe*> toRender;
  for (const SoundRecipe& recipe : recipes) {
    if (keepRecording(folder, recipe.name)) {
      report.keptRecordings.push_back(recipe.name);
    } else {
      toRender.push_back(&recipe);
    }
  }
  // Each sound is rendered on its own, so they may as well be rendered side by side;
  // the result is the same however many cores there are.
  std::vector<std::future<Pcm>> rendering;
  for (const SoundRecipe* recipe : toRender)
    rendering.push_back(std::async(std::launch::async, renderSound, std::cref(*recipe)));
  for (std::size_t i = 0; i < toRender.size(); ++i) {
    writeWavInPlace(folder / (toRender[i]->name + ".wav"), rendering[i].get());
    report.rendered.push_back(toRender[i]->name);
  }
  writeTextInPlace(folder / std::string(kLengthsFile), lengthsText(listAssets(folder)));
  return report;
}

}  // namespace zarvella::sound
