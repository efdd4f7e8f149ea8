// The sounds of the controls and results, the title's wind, and the music widget.

#include "core/game_root.hpp"

namespace zarvella {

namespace {

constexpr double kAnswerSoundAfterClickMs = 200;

}  // namespace

void GameRoot::play(const Sound& sound) {
  platform_.sound.play(sound.asset, 0);
}

void GameRoot::gameclickbutton(const PointerEvent&) {
  play(game_buttons);
}

void GameRoot::gamewrongbutton(const PointerEvent&) {
  play(game_buttons);
  Sound wrong = wronganswer;
  platform_.timers.start(kAnswerSoundAfterClickMs, [this, wrong] { play(wrong); });
}

void GameRoot::gamecorrectbutton(const PointerEvent&) {
  play(game_buttons);
  Sound correct = correctanswer;
  platform_.timers.start(kAnswerSoundAfterClickMs, [this, correct] { play(correct); });
}

void GameRoot::camera_shutter(const PointerEvent&) {
  play(camera);
}

void GameRoot::titlescreen_next_sound(const PointerEvent&) {
  play(titlescreen_next);
}

void GameRoot::startWind() {
  wind = {"winds"};
  stop_wind = platform_.sound.play(wind.asset, 0);
}

// The music widget keeps its own state: it reads and changes nothing of the game.
void GameRoot::setUpMusic(Element& widget) {
  auto music = std::make_shared<MusicWidget>();
  music->AutoPlay = true;
  music->iPlaying = true;
  music->pausePosition = 0;
  music->snd = {"music"};
  music->playButton = widget.findShared(ownName(ElementName::Audio1_31_play_btn));
  music_ = music;
  if (music->AutoPlay) startMusic(music, music->pausePosition);
  wire(Wiring::Music, &widget);
}

void GameRoot::startMusic(const std::shared_ptr<MusicWidget>& music, double atMs) {
  music->channel = platform_.sound.play(music->snd.asset, atMs);
  music->iPlaying = true;
  if (music->playButton) music->playButton->showPicture(2);
  std::weak_ptr<MusicWidget> widget = music;
  platform_.sound.onEnd(music->channel, [this, widget] {
    // Played to its end: the music starts again from its beginning.
    if (auto music = widget.lock(); music && music->AutoPlay) startMusic(music, 0);
  });
}

void GameRoot::playSound(const PointerEvent&) {
  if (!music_) return;
  if (!music_->iPlaying) return startMusic(music_, music_->pausePosition);
  music_->pausePosition = platform_.sound.positionMs(music_->channel);
  platform_.sound.stop(music_->channel);
  if (music_->playButton) music_->playButton->showPicture(1);
  music_->iPlaying = false;
}

}  // namespace zarvella
