#include "platform/sdl/sdl_platform.hpp"

#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/sdl/sdl_keys.hpp"

extern char** environ;

namespace zarvella {

namespace {

// An interrupt or a termination from outside closes the game as its window's close button does.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) {
  stopRequested = 1;
}

constexpr uint32_t kFrameMs = 16;

uint64_t randomSeed() {
  std::random_device device;
  return (uint64_t(device()) << 32) ^ device();
}

}  // namespace

SdlPlatform::SdlPlatform(SdlOptions options)
    : options_(std::move(options)),
      shared_(options_.contentFolder, options_.dataFolder, randomSeed()),
      ads_(shared_.timers, *this),
      games_(shared_.leaderboards, localDateOf) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A 2D stage that redraws only when it changes is cheapest on SDL's own software renderer:
  // measured under Xvfb, a quarter of the CPU per animated frame and half the memory of the
  // software-rasterised OpenGL one. ZARVELLA_RENDERER=accelerated asks for the GPU's renderer.
  const char* choice = std::getenv("ZARVELLA_RENDERER");
  bool accelerated = choice && std::string(choice) == "accelerated";
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
    failure_ = std::string("no display: ") + SDL_GetError();
    return;
  }
  TTF_Init();
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  window_ = SDL_CreateWindow("Zarvella", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.windowWidth, options_.windowHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    failure_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  // The game's own icon, drawn by the art tool, in the window manager's lists and title bar.
  std::filesystem::path iconFile = options_.assetsFolder / "app_icon_64-001.png";
  if (SDL_Surface* icon = IMG_Load(iconFile.c_str())) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  } else {
    line("no window icon: " + iconFile.string() + " cannot be read");
  }
  if (accelerated) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    failure_ = std::string("no renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  sound_ = std::make_unique<SdlSound>(options_.assetsFolder, shared_.timers,
                                      static_cast<DebugLog&>(*this));
  platform_ = std::make_unique<Platform>(
      shared_.platformWith(*this, *sound_, *this, *this, ads_, *this, *this));
  if (!shared_.leaderboards.notice().empty()) line(shared_.leaderboards.notice());
  if (std::string address = desktopScoresAddress(); !address.empty()) {
    if (std::string fault = scoresAddressFault(address); !fault.empty()) {
      line("games service: " + fault);
    } else {
      scores_ = std::make_unique<FolderScores>(options_.dataFolder, address, randomSeed());
      scores_->client().log = [this](const std::string& text) { line(text); };
      if (!scores_->notice().empty()) line(scores_->notice());
      games_.attach(&scores_->client());
    }
  }
  shared_.stores.setReporter([this](const std::string& text) { line(text); });
}

SdlPlatform::~SdlPlatform() {
  shared_.loop.makeDurable();
  if (scores_) scores_->syncWritten();
  sound_.reset();
  for (auto& [name, picture] : pictures_) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
  }
  for (auto& [key, texture] : texts_) SDL_DestroyTexture(texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

int SdlPlatform::run(FrameClient& game) {
  game_ = &game;
  ads_.setClient(&game);
  shared_.loop.setClient(&game);
  started_ = SDL_GetTicks64();
  shared_.loop.setNow(int64_t(started_) * 1000);
  game.start();
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  while (running_ && !stopRequested) {
    uint32_t frameStart = SDL_GetTicks();
    shared_.loop.setNow(int64_t(SDL_GetTicks64()) * 1000);
    SDL_Event event;
    while (running_ && SDL_PollEvent(&event)) handle(event, game);
    if (!running_) break;
    sound_->deliverEnds();
    shared_.loop.runFrame(int64_t(SDL_GetTicks64()) * 1000);
    if (!running_) break;
    if (games_.pump(int64_t(SDL_GetTicks64()))) mustDraw_ = true;
    if (scores_) scores_->syncWritten();
    draw(game.stage());
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    uint32_t spent = SDL_GetTicks() - frameStart;
    if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);  // where the display gives no vsync
  }
  shared_.loop.makeDurable();
  line("drawn " + std::to_string(framesDrawn_) + " frames");
  return 0;
}

void SdlPlatform::handle(const SDL_Event& event, FrameClient& game) {
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      return;
    case SDL_MOUSEMOTION:
      if (!ads_.interstitialShown() && !games_.shown()) {
        SDL_FPoint at = toStage(event.motion.x, event.motion.y);
        game.pointerMoved(at.x, at.y);
      }
      return;
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      if (overlayTakesTap(event.button.x, event.button.y)) return;
      SDL_FPoint at = toStage(event.button.x, event.button.y);
      game.tapped(at.x, at.y);
      return;
    }
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat) return;
        fullScreen_ = !fullScreen_;
        SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
      }
      [[fallthrough]];
    case SDL_CONTROLLERBUTTONDOWN:
      if (std::optional<Key> key = keyOfEvent(event)) pressKey(*key, game);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // A controller plugged in plays from then on; SDL closes it when it goes.
      SDL_GameControllerOpen(event.cdevice.which);
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Only minimising is the background: X11 hides and shows a new window once at start.
        case SDL_WINDOWEVENT_MINIMIZED:
          return toBackground(game);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          mustDraw_ = true;
          return toForeground(game);
        default:
          mustDraw_ = true;  // exposed, resized: draw again
          return;
      }
    default:
      return;
  }
}

void SdlPlatform::pressKey(Key key, FrameClient& game) {
  // The sample advert and the leaderboards take the playing keys, as the real ones would.
  if ((ads_.interstitialShown() || games_.shown()) && key != Key::Back) return;
  if (game.keyPressed(key) || key != Key::Back) return;
  // Nothing took the back key: like a phone's, it sends the app to the background.
  SDL_MinimizeWindow(window_);
  toBackground(game);
}

void SdlPlatform::toBackground(FrameClient& game) {
  if (background_) return;
  background_ = true;
  game.deactivated();
  shared_.loop.makeDurable();
  if (scores_) scores_->syncWritten();
}

void SdlPlatform::toForeground(FrameClient& game) {
  if (!background_) return;
  background_ = false;
  game.activated();
}

SDL_FPoint SdlPlatform::toStage(int x, int y) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  StageSize stage = game_->stage().stageSize();
  StagePoint at = windowToStage(fitStage(width, height, stage.width, stage.height), x, y);
  return {float(at.x), float(at.y)};
}

void SdlPlatform::setKeepAwake(bool keepAwake) {
  keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

double SdlPlatform::dotsPerInch() {
  float dpi = 0;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetDisplayDPI(std::max(display, 0), &dpi, nullptr, nullptr) == 0 && dpi > 0) return dpi;
  return 160;  // the display tells no density: the phone density the banner rule assumes
}

double SdlPlatform::horizontalResolution() {
  int width = 0;
  int height = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) return width;
  return options_.windowWidth;
}

void SdlPlatform::open(std::string_view address, std::string_view) {
  // The address is one argument of the opener, never a shell command line.
  std::string target(address);
  char opener[] = "xdg-open";
  char* argv[] = {opener, target.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    line("the address cannot be opened here: " + target);
  }
}

void SdlPlatform::signIn() {
  if (!scores_) line("games service: signed in");
  games_.signIn();
}

void SdlPlatform::submitScore(std::string_view leaderboard, double value) {
  int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  games_.submit(leaderboard, value, now);
}

void SdlPlatform::showLeaderboards() {
  games_.show();
}

// A screen left takes its pictures with it; the new one's arrive over its first frames.
void SdlPlatform::screenEntered(std::string_view) {
  forgetPictures(true);
  mustDraw_ = true;
}

void SdlPlatform::line(std::string_view text) {
  if (options_.debug) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
}

}  // namespace zarvella
