#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_scores.hpp"
#include "platform/games_service.hpp"
#include "platform/sample_ads.hpp"
#include "platform/sdl/sdl_options.hpp"
#include "platform/sdl/sdl_sound.hpp"
#include "platform/shared_facilities.hpp"
#include "platform/stage_bands.hpp"
#include "platform/stage_fit.hpp"
#include "platform/text_fit.hpp"
#include "seam/platform.hpp"

namespace zarvella {

// The desktop platform: one window that behaves like a phone screen. The stage keeps its shape in
// every window, as large as it goes, its backdrop carried on beside it (fitStage); the mouse is the
// finger, the keys and a game controller play as the engine's key play says, Escape is the back
// key, minimising the window sends the app to the background.
// A local date and time of the wall clock's milliseconds, as the boards show it.
std::string localDateOf(int64_t ms);

class SdlPlatform final : SystemServices, AddressOpener, GamesClient, Display, DebugLog {
 public:
  explicit SdlPlatform(SdlOptions options);
  ~SdlPlatform();
  bool ready() const { return window_ != nullptr; }
  const std::string& failure() const { return failure_; }

  Platform& platform() { return *platform_; }
  // Starts the game and runs it until it quits or the window is closed.
  int run(FrameClient& game);

 private:
  // SystemServices
  SavedGameHome savedGameHome() override { return SavedGameHome::DataFolder; }
  void quit() override { running_ = false; }
  void setKeepAwake(bool keepAwake) override;
  double dotsPerInch() override;
  double horizontalResolution() override;
  bool gamesSupported() override { return true; }
  // AddressOpener
  void open(std::string_view address, std::string_view window) override;
  // GamesClient
  void create() override {}
  void signIn() override;
  void submitScore(std::string_view leaderboard, double value) override;
  void showLeaderboards() override;
  void nameLeaderboard(std::string_view leaderboard, std::string_view title) override {
    games_.nameBoard(leaderboard, title);
  }
  std::string savedBoardsNotice() override { return shared_.leaderboards.notice(); }
  // Display
  void screenEntered(std::string_view name) override;
  void pointerInputChanged(bool) override {}
  // Pictures are read from the disk when first drawn, within the frame that draws them.
  void picturesAhead(std::string_view, int, int, bool) override {}
  // DebugLog
  void line(std::string_view text) override;

  void handle(const SDL_Event& event, FrameClient& game);
  void pressKey(Key key, FrameClient& game);
  void toBackground(FrameClient& game);
  void toForeground(FrameClient& game);
  SDL_FPoint toStage(int x, int y) const;
  void draw(const StageView& stage);
  void drawShown(const DrawnElement& shown);
  void drawText(const DrawnElement& shown);
  void drawOverlays();
  void drawBands(StageSize size);
  StageFit currentFit() const;
  // Where the stage stands in the window's pixels.
  SDL_Rect stageRect() const;
  LineMeasure lineMeasure();
  void drawLabel(const std::string& text, SDL_Rect box, int size, bool bold, SDL_Color colour,
                 bool fit = false);
  SDL_Texture* picture(const std::string& art, int number);
  TTF_Font* font(int size, bool bold);
  bool overlayTakesTap(int x, int y);

  SdlOptions options_;
  std::string failure_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool running_ = true;
  bool background_ = false;
  bool fullScreen_ = false;
  uint64_t started_ = 0;
  bool firstFrameDrawn_ = false;
  uint64_t framesDrawn_ = 0;
  FrameClient* game_ = nullptr;
  StageFit fit_;
  std::vector<Backdrop> backdrops_;  // the frame's stage-wide pictures, carried on beside it

  FileBackedFacilities shared_;
  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<Platform> platform_;

  struct Picture {
    SDL_Texture* texture = nullptr;
    bool tried = false;
    size_t bytes = 0;
    uint64_t lastDrawn = 0;
  };
  void forgetPictures(bool all);
  // What the stage shows, summed up: a frame that would look like the last one is not drawn.
  size_t frameSignature(const StageView& stage);
  size_t pictureBytes_ = 0;
  size_t lastSignature_ = 0;
  bool mustDraw_ = true;
  std::map<std::string, Picture> pictures_;
  int loadsThisFrame_ = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  struct TextKey {
    std::string text;
    int size;
    bool bold;
    std::string colour;
    std::string align;
    int width;
    bool operator<(const TextKey& other) const {
      return std::tie(text, size, bold, colour, align, width) <
             std::tie(other.text, other.size, other.bold, other.colour, other.align, other.width);
    }
  };
  std::map<TextKey, SDL_Texture*> texts_;

  // The simulated services' faces.
  SampleAds ads_;
  GamesService games_;
  std::unique_ptr<FolderScores> scores_;  // where the build names a score service
};

}  // namespace zarvella
