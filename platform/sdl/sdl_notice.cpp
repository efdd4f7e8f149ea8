/*
 * Puts up a small titled window with a countdown and blocks until the player dismisses it or the
 * time runs out. The NoticeWindow constructor acquires video, fonts, window and renderer in turn
 * and gives up early where no usable display exists; open() then tells showNotice whether it can
 * draw. The loop polls events, redraws when needed and waits briefly, and the destructor gives
 * back whatever was acquired.
 */
#include "platform/sdl/sdl_notice.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zarvella {

namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 22;
constexpr SDL_Color kNight{10, 26, 64, 255};
constexpr SDL_Color kGold{255, 213, 74, 255};
constexpr SDL_Color kPale{232, 240, 255, 255};

// Whether the environment names an X or Wayland display; without one, trying to reach it only
// adds the display libraries' complaints to the game's one line.
bool displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as no display.
    if (value && *value) return true;
  }
  return false;
}

// The window, its renderer and its two fonts, closed in the opposite order.
class NoticeWindow {
 public:
  explicit NoticeWindow(const Notice& notice) : notice_(notice) {
    if (!displayNamed()) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    video_ = true;
    // Where there is no display SDL falls back to drivers that show nothing: nobody would see it.
    std::string driver = SDL_GetCurrentVideoDriver();
    // video_ is already set, so the destructor still shuts video down; renderer_ stays null and
    // open() reports false.
    if (driver == "offscreen" || driver == "dummy") return;
    if (TTF_Init() == 0) ttf_ = true;
    std::string folder = ZARVELLA_FONT_DIR;
    if (ttf_) {
      title_ = TTF_OpenFont((folder + "/DejaVuSans-Bold.ttf").c_str(), 20);
      text_ = TTF_OpenFont((folder + "/DejaVuSans.ttf").c_str(), 15);
    }
    // Both margins, 34 for the title, then 24 for each line and the countdown: two lines give 44 +
    // 34 + 72 = 150.
    int height = 2 * kMargin + 34 + 24 * int(notice.lines.size() + 1);
    window_ = SDL_CreateWindow(notice.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWidth, height, 0);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  // Runs after an early return in the constructor too, so each step checks what was acquired; the
  // fonts must close before TTF_Quit.
  ~NoticeWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (title_) TTF_CloseFont(title_);
    if (text_) TTF_CloseFont(text_);
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  NoticeWindow(const NoticeWindow&) = delete;
  NoticeWindow& operator=(const NoticeWindow&) = delete;

  bool open() const { return renderer_ != nullptr; }

  void draw(int secondsLeft) {
    SDL_SetRenderDrawColor(renderer_, kNight.r, kNight.g, kNight.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, kGold.r, kGold.g, kGold.b, 255);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Rect rim{4, 4, width - 8, height - 8};
    SDL_RenderDrawRect(renderer_, &rim);
    int y = kMargin;
    write(title_, notice_.title, kGold, y);
    y += 34;
    for (const std::string& line : notice_.lines) {
      write(text_, line, kPale, y);
      y += 24;
    }
    write(text_, "Closes by itself in " + std::to_string(secondsLeft) + " s, or press any key.",
          kGold, y);
    SDL_RenderPresent(renderer_);
  }

 private:
  void write(TTF_Font* font, const std::string& text, SDL_Color colour, int y) {
    // Without its font the text is left out and the window still shows.
    if (!font) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface) return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
      SDL_Rect place{kMargin, y, surface->w, surface->h};
      SDL_RenderCopy(renderer_, texture, nullptr, &place);
      SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
  }

  const Notice& notice_;
  bool video_ = false;
  bool ttf_ = false;
  TTF_Font* title_ = nullptr;
  TTF_Font* text_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

bool closes(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      return true;
    case SDL_KEYDOWN:
      // A held key's auto-repeat does not count, only a fresh press.
      return !event.key.repeat;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
      return false;
  }
}

}  // namespace

bool showNotice(const Notice& notice) {
  NoticeWindow window(notice);
  if (!window.open()) return false;
  // Negative seconds count as 0, which returns true before anything is drawn; unclamped, the cast
  // would wrap to an enormous wait.
  uint64_t end = SDL_GetTicks64() + uint64_t(std::max(notice.seconds, 0)) * 1000;
  int shown = -1;
  for (;;) {
    uint64_t now = SDL_GetTicks64();
    if (now >= end) return true;
    // Rounds up, so the count never shows 0: 7001 ms left gives 8, 7000 gives 7, 1 gives 1.
    int left = int((end - now + 999) / 1000);
    SDL_Event event;
    bool exposed = false;
    while (SDL_PollEvent(&event)) {
      if (closes(event)) return true;
      exposed = exposed || event.type == SDL_WINDOWEVENT;
    }
    if (left != shown || exposed) {
      window.draw(left);
      shown = left;
    }
    // The null pointer leaves the event queued for SDL_PollEvent on the next pass; the 100 ms
    // limit keeps the countdown moving without input.
    SDL_WaitEventTimeout(nullptr, 100);
  }
}

}  // namespace zarvella
