#include "platform/sdl/sdl_sound.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sound_lengths.hpp"

namespace zarvella {

namespace {

constexpr int kChannels = 48;

// The mixer tells of a channel's end on its own thread; the game hears of it on its own.
std::mutex doneLock;
std::vector<int> doneChannels;

// Where there is no sound device, the system's sound library writes lines of its own to standard
// error while the mixer looks for one; they go nowhere, and the debug log says it in one line.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    std::fflush(stderr);
    int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

void SdlSound::channelDone(int channel) {
  std::lock_guard<std::mutex> hold(doneLock);
  doneChannels.push_back(channel);
}

SdlSound::SdlSound(std::filesystem::path assets, Timers& timers, DebugLog& log)
    : assets_(std::move(assets)), timers_(timers), log_(log) {
  lengthsMs_ = readSoundLengths(assets_ / "lengths.txt");
  auto tryOpen = [] {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  open_ = tryOpen();
  if (!open_) {
    std::string why = Mix_GetError();
    if (!std::getenv("SDL_AUDIODRIVER")) {
      // SDL's dummy driver keeps the mixer, and the game's timing of its sounds, going.
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      open_ = tryOpen();
    }
    log_.line("no sound device (" + why + "); playing silently");
    if (!open_) return;
  }
  Uint16 format = 0;
  int channels = 2;
  Mix_QuerySpec(&frequency_, &format, &channels);
  frameBytes_ = channels * (SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(&SdlSound::channelDone);
}

SdlSound::~SdlSound() {
  if (!open_) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, playback] : playbacks_) release(playback);
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSound::chunk(const std::string& asset) {
  auto found = chunks_.find(asset);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* loaded = nullptr;
  for (const char* extension : {".wav", ".ogg"}) {
    std::filesystem::path file = assets_ / (asset + extension);
    if (std::filesystem::exists(file)) loaded = Mix_LoadWAV(file.c_str());
    if (loaded) break;
  }
  if (!loaded) log_.line("sound " + asset + " cannot be loaded from " + assets_.string());
  chunks_[asset] = loaded;
  return loaded;
}

PlaybackId SdlSound::play(std::string_view name, double startMs) {
  std::string asset(name);
  PlaybackId id = next_++;
  Playback& playback = playbacks_[id];
  playback.startedAt = SDL_GetTicks64();
  playback.startMs = startMs;
  Mix_Chunk* sound = open_ ? chunk(asset) : nullptr;
  if (sound) {
    Uint32 offset =
        static_cast<Uint32>(startMs * frequency_ / 1000.0) * static_cast<Uint32>(frameBytes_);
    if (offset < sound->alen) {
      playback.part = Mix_QuickLoad_RAW(sound->abuf + offset, sound->alen - offset);
      playback.channel = playback.part ? Mix_PlayChannel(-1, playback.part, 0) : -1;
    }
    if (playback.channel >= 0) {
      onChannel_[playback.channel] = id;
      return id;
    }
  }
  // Silent, or no channel free: the playback still lasts as long as its sound.
  auto length = lengthsMs_.find(asset);
  if (length != lengthsMs_.end()) {
    timers_.start(std::max(0.0, length->second - startMs), [this, id] { finish(id); });
  }
  return id;
}

void SdlSound::release(Playback& playback) {
  if (playback.part) Mix_FreeChunk(playback.part);  // frees the borrowing chunk, not the samples
  playback.part = nullptr;
}

void SdlSound::finish(PlaybackId id) {
  auto found = playbacks_.find(id);
  if (found == playbacks_.end()) return;
  std::function<void()> action = std::move(found->second.onEnd);
  if (found->second.channel >= 0) onChannel_.erase(found->second.channel);
  release(found->second);
  playbacks_.erase(found);
  if (action) action();
}

void SdlSound::stop(PlaybackId id) {
  auto found = playbacks_.find(id);
  if (found == playbacks_.end()) return;
  Playback playback = std::move(found->second);
  playbacks_.erase(found);  // a stopped playback reports no end
  if (playback.channel >= 0) {
    onChannel_.erase(playback.channel);
    Mix_HaltChannel(playback.channel);
  }
  release(playback);
}

double SdlSound::positionMs(PlaybackId id) {
  auto found = playbacks_.find(id);
  if (found == playbacks_.end()) return 0;
  return found->second.startMs + double(SDL_GetTicks64() - found->second.startedAt);
}

void SdlSound::onEnd(PlaybackId id, std::function<void()> action) {
  auto found = playbacks_.find(id);
  if (found != playbacks_.end()) found->second.onEnd = std::move(action);
}

void SdlSound::stopAll() {
  std::vector<PlaybackId> all;
  for (const auto& [id, playback] : playbacks_) all.push_back(id);
  for (PlaybackId id : all) stop(id);
}

void SdlSound::deliverEnds() {
  std::vector<int> done;
  {
    std::lock_guard<std::mutex> hold(doneLock);
    done.swap(doneChannels);
  }
  for (int channel : done) {
    auto found = onChannel_.find(channel);
    // A channel playing again carries a newer playback than the one whose end was noted.
    if (found != onChannel_.end() && !Mix_Playing(channel)) finish(found->second);
  }
}

}  // namespace zarvella
