// The faces of the simulated ad network and games service: sample adverts drawn over the stage
// in the window's pixels, an interstitial with a close button, the leaderboard display.

#include <ctime>

#include "platform/sdl/sdl_platform.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

namespace {

void fill(SDL_Renderer* renderer, SDL_Rect box, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer, &box);
}

void frame(SDL_Renderer* renderer, SDL_Rect box, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  for (int i = 0; i < 3; ++i) {
    SDL_Rect edge{box.x + i, box.y + i, box.w - 2 * i, box.h - 2 * i};
    SDL_RenderDrawRect(renderer, &edge);
  }
}

SDL_Rect closeButton(SDL_Rect stage) {
  return {stage.x + stage.w - 150, stage.y + 16, 134, 52};
}

// The leaderboards' card, and its close button inside the card's top right corner.
SDL_Rect boardsCard(SDL_Rect stage) {
  return {stage.x + stage.w / 12, stage.y + stage.h / 8, stage.w * 10 / 12, stage.h * 6 / 8};
}
SDL_Rect boardsCloseButton(SDL_Rect stage) {
  SDL_Rect card = boardsCard(stage);
  return {card.x + card.w - 162, card.y + 12, 150, 52};
}

}  // namespace

std::string localDateOf(int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  char text[32] = "";
  if (std::tm* local = std::localtime(&seconds))
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

bool SdlPlatform::overlayTakesTap(int x, int y) {
  if (!ads_.interstitialShown() && !games_.shown()) return false;
  // The tap in the renderer's pixels, where the close buttons are drawn.
  int width = 1;
  int height = 1;
  int outW = 1;
  int outH = 1;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_Point at{x * outW / std::max(width, 1), y * outH / std::max(height, 1)};
  if (ads_.interstitialShown()) {
    SDL_Rect close = closeButton(stageRect());
    if (SDL_PointInRect(&at, &close)) ads_.closeInterstitial();
    return true;
  }
  SDL_Rect close = boardsCloseButton(stageRect());
  games_.tapped(games_.turnsPages() && SDL_PointInRect(&at, &close));
  mustDraw_ = true;
  return true;
}

// The sample adverts and the leaderboards stand inside the stage's area, as on the phone.
void SdlPlatform::drawOverlays() {
  SDL_Rect stage = stageRect();
  int width = stage.w;
  int height = stage.h;
  const SDL_Color white{255, 255, 255, 255};
  if (const std::optional<BannerSize>& banner = ads_.banner(); banner && game_) {
    StageSize units = game_->stage().stageSize();
    BannerPlace place =
        sampleBannerPlace(*banner, ads_.bannerH(), ads_.bannerV(), units.width, units.height);
    double perUnitX = width / units.width;
    double perUnitY = height / units.height;
    SDL_Rect box{stage.x + int(place.x * perUnitX + 0.5), stage.y + int(place.y * perUnitY + 0.5),
                 int(place.w * perUnitX + 0.5), int(place.h * perUnitY + 0.5)};
    fill(renderer_, box, {246, 246, 240, 255});  // opaque: the room kept for it never shows through
    frame(renderer_, box, {230, 130, 20, 255});
    drawLabel("SAMPLE ADVERT · " + std::string(sampleBannerSizeText(*banner)) + "\n" + ads_.unit(),
              box, std::max(9, std::min(box.h / 4, box.w / 22)), true, {90, 60, 20, 255});
  }
  if (ads_.interstitialShown()) {
    fill(renderer_, stage, {20, 24, 40, 245});
    SDL_Rect card{stage.x + width / 10, stage.y + height / 5, width * 8 / 10, height * 3 / 5};
    fill(renderer_, card, {250, 236, 200, 255});
    frame(renderer_, card, {230, 130, 20, 255});
    drawLabel("SAMPLE INTERSTITIAL ADVERT\n\nThe game goes on when you close it.", card,
              std::max(14, width / 28), true, {70, 40, 10, 255});
    SDL_Rect close = closeButton(stage);
    fill(renderer_, close, {200, 50, 40, 255});
    drawLabel("CLOSE ✕", close, 22, true, white);
  }
  if (games_.shown()) {
    fill(renderer_, stage, {10, 16, 36, 235});
    SDL_Rect card = boardsCard(stage);
    fill(renderer_, card, {26, 40, 84, 255});
    frame(renderer_, card, {255, 200, 70, 255});
    SDL_Rect close = boardsCloseButton(stage);
    // The close button stands inside the card's top: the text keeps below it.
    int below = games_.turnsPages() ? close.y + close.h - card.y : 0;
    drawLabel(games_.cardText(), {card.x, card.y + below, card.w, card.h - below},
              std::max(14, width / 26), true, white, true);
    if (games_.turnsPages()) {
      fill(renderer_, close, {200, 50, 40, 255});
      drawLabel("CLOSE ✕", close, 22, true, white);
    }
  }
}

}  // namespace zarvella
