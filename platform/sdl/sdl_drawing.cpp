// Drawing the element tree: pictures by name from the assets folder, texts in the DejaVu fonts.

#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include "platform/frame_signature.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/stage_bands.hpp"
#include "platform/text_fit.hpp"

namespace zarvella {

namespace {

// Counts attempts, failed ones included; draw() sets the count back to 0 for each frame it draws.
constexpr int kMostLoadsPerFrame =
    24;  // pictures arrive over the first frames, not before the first
constexpr size_t kMostTexts = 600;
// The pictures kept loaded; a game of 201 levels shows 201 car pictures, so old ones must go.
constexpr size_t kPictureBudgetBytes = size_t(48) << 20;

// Reads the six hex digits after the first character as one number, a byte each for red, green and
// blue: "#ff8000" gives 255, 128, 0. Text of any length but seven gives white. The alpha runs from
// 0 to 1.
SDL_Color colourOf(const std::string& hex, float alpha) {
  unsigned value = 0xffffff;
  if (hex.size() == 7) std::sscanf(hex.c_str() + 1, "%06x", &value);
  return {Uint8(value >> 16), Uint8(value >> 8), Uint8(value), Uint8(255 * alpha)};
}

}  // namespace

// Opens each size and weight once. A failure is kept too, as null, so it is logged a single time
// and callers must check for null.
TTF_Font* SdlPlatform::font(int size, bool bold) {
  auto key = std::make_pair(size, bold);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  std::string file =
      std::string(ZARVELLA_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
  if (!opened) line("font " + file + " cannot be opened: " + TTF_GetError());
  fonts_[key] = opened;
  return opened;
}

// Finds a picture by its file name, the number padded to three digits: "car" and 7 give "car-007".
// Returns null while the picture is not loaded or when it has no usable file, and callers then
// skip it.
SDL_Texture* SdlPlatform::picture(const std::string& art, int number) {
  char name[160];
  std::snprintf(name, sizeof name, "%s-%03d", art.c_str(), number);
  Picture& entry = pictures_[name];
  entry.lastDrawn = framesDrawn_;
  // Past the frame's limit the entry stays untried, so a later frame loads it. That frame is sure
  // to be drawn, since the loads that used up the limit have set mustDraw_.
  if (entry.tried || loadsThisFrame_ >= kMostLoadsPerFrame) return entry.texture;
  // Set before the files are looked at: a missing picture is neither searched for nor logged again
  // while its entry lasts.
  entry.tried = true;
  ++loadsThisFrame_;
  mustDraw_ = true;  // the picture arrives: the next frame shows it
  // A publisher's photograph may stand in for a drawn picture, as PNG or JPEG.
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    std::filesystem::path file = options_.assetsFolder / (std::string(name) + extension);
    if (!std::filesystem::exists(file)) continue;
    entry.texture = IMG_LoadTexture(renderer_, file.c_str());
    if (!entry.texture) continue;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    // An estimate at four bytes a pixel: 512 by 256 counts as 524288 bytes.
    entry.bytes = size_t(w) * size_t(h) * 4;
    pictureBytes_ += entry.bytes;
    return entry.texture;
  }
  line(std::string("picture ") + name + " is missing from " + options_.assetsFolder.string());
  return nullptr;
}

// Sums up what the frame depends on, so that draw() can skip one equal to the last. A visible
// change that is not mixed in here shows only if mustDraw_ is set.
size_t SdlPlatform::frameSignature(const StageView& stage) {
  size_t seed = stageSignature(stage);
  mixSignature(seed, ads_.signature());
  mixSignature(seed, size_t(games_.shown()));
  mixSignature(seed, size_t(games_.version()));
  return seed;
}

// Destroys all pictures, or only those the latest frame did not use, and then just until the total
// is back within the budget. They go in the container's order, not oldest first.
void SdlPlatform::forgetPictures(bool all) {
  for (auto entry = pictures_.begin(); entry != pictures_.end();) {
    // framesDrawn_ has already been raised when draw() calls this. After frame 10 it is 11: a
    // picture last used in frame 10 stays (11 < 11 is false), one from frame 9 may go.
    bool old = all || entry->second.lastDrawn + 1 < framesDrawn_;
    if (!old || (!all && pictureBytes_ <= kPictureBudgetBytes)) {
      ++entry;
      continue;
    }
    if (entry->second.texture) SDL_DestroyTexture(entry->second.texture);
    pictureBytes_ -= entry->second.bytes;
    entry = pictures_.erase(entry);
  }
}

void SdlPlatform::draw(const StageView& stage) {
  size_t signature = frameSignature(stage);
  if (!mustDraw_ && signature == lastSignature_) return;
  // Cleared before the drawing, not after, because picture() sets it again when it loads something
  // for the next frame.
  mustDraw_ = false;
  lastSignature_ = signature;
  loadsThisFrame_ = 0;
  SDL_SetRenderDrawColor(renderer_, 8, 14, 32, 255);
  SDL_RenderClear(renderer_);
  // Taken afresh for each drawn frame, before anything is placed: the elements, the bands and
  // stageRect() all read fit_.
  fit_ = currentFit();
  StageSize size = stage.stageSize();
  backdrops_.clear();
  // Drawn in stage units: the stage's offset in the window is carried in those units too.
  SDL_RenderSetScale(renderer_, float(fit_.scale), float(fit_.scale));
  stage.forEachShown([this, size](const DrawnElement& shown) {
    if (coversStage(shown, size))
      backdrops_.push_back({std::string(shown.art), shown.picture, shown.alpha});
    drawShown(shown);
  });
  // The bands are laid out in output pixels, so the stage's scale must be off before they are
  // drawn.
  SDL_RenderSetScale(renderer_, 1, 1);
  drawBands(size);
  drawOverlays();
  SDL_RenderPresent(renderer_);
  ++framesDrawn_;
  if (pictureBytes_ > kPictureBudgetBytes) forgetPictures(false);
  if (!firstFrameDrawn_) {
    firstFrameDrawn_ = true;
    line("first frame drawn " + std::to_string(SDL_GetTicks64() - started_) + " ms after start");
  }
}

void SdlPlatform::drawShown(const DrawnElement& shown) {
  if (shown.isText) return drawText(shown);
  SDL_Texture* texture = picture(std::string(shown.art), shown.picture);
  if (!texture) return;
  // The offset is in pixels and the renderer multiplies by the scale, so it is divided first: 100
  // pixels at scale 2 become 50 units.
  SDL_FRect box{float(shown.x + fit_.offsetX / fit_.scale),
                float(shown.y + fit_.offsetY / fit_.scale), float(shown.width),
                float(shown.height)};
  // If either side is missing, both are replaced by the picture's own size, taken as stage units.
  if (box.w <= 0 || box.h <= 0) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    box.w = float(w);
    box.h = float(h);
  }
  // The texture is shared by every use of the picture and keeps its last alpha, so it is set
  // before each copy.
  SDL_SetTextureAlphaMod(texture, Uint8(255 * shown.alpha));
  SDL_RenderCopyF(renderer_, texture, nullptr, &box);
}

// Renders a text once and keeps the texture under what shapes its pixels. The element's alpha is
// not in the key but applied at each copy, so a fading text reuses one texture.
void SdlPlatform::drawText(const DrawnElement& shown) {
  if (shown.text.empty() || shown.width <= 0) return;
  const TextStyle& style = *shown.style;
  float x = float(shown.x + fit_.offsetX / fit_.scale);
  float y = float(shown.y + fit_.offsetY / fit_.scale);
  double size = style.fit
                    ? fittedFontSize(shown.text, style, shown.width, shown.height, lineMeasure())
                    : style.fontSize;
  // A fitted size is cut down, 17.8 to 17, as lineMeasure() also cuts it; a plain size is rounded,
  // 17.5 to 18. A fitted text is a single unwrapped line, so its width does not matter to the key
  // and stays 0.
  TextKey key{std::string(shown.text),
              int(size + (style.fit ? 0 : 0.5)),
              style.bold,
              style.color,
              style.align,
              style.fit ? 0 : int(shown.width)};
  auto found = texts_.find(key);
  if (found == texts_.end()) {
    // The whole cache goes at once; texts still on show are rendered again as they are next drawn.
    if (texts_.size() > kMostTexts) {
      for (auto& [old, texture] : texts_) SDL_DestroyTexture(texture);
      texts_.clear();
    }
    TTF_Font* face = font(key.size, key.bold);
    if (!face) return;
    // The alignment is a state of the shared font, so it must be set before each rendering.
    TTF_SetFontWrappedAlign(face, style.align == "center"  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color colour = colourOf(style.color, 1);
    SDL_Surface* surface =
        style.fit ? TTF_RenderUTF8_Blended(face, key.text.c_str(), colour)
                  : TTF_RenderUTF8_Blended_Wrapped(face, key.text.c_str(), colour, key.width);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    // A null texture is kept as well, so a text that failed to render is not tried again until the
    // cache is emptied.
    found = texts_.emplace(key, texture).first;
  }
  SDL_Texture* texture = found->second;
  if (!texture) return;
  int w = 0;
  int h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // A 120 wide text centred in a 200 wide box at x 10 starts at 50. One larger than its box sticks
  // out equally on both sides.
  float left = style.align == "center"  ? x + (float(shown.width) - float(w)) / 2
               : style.align == "right" ? x + float(shown.width) - float(w)
                                        : x;
  SDL_FRect box{left, y + (float(shown.height) - float(h)) / 2, float(w), float(h)};
  SDL_SetTextureAlphaMod(texture, Uint8(255 * shown.alpha));
  SDL_RenderCopyF(renderer_, texture, nullptr, &box);
}

LineMeasure SdlPlatform::lineMeasure() {
  return [this](std::string_view text, double size, bool bold) {
    TTF_Font* face = font(int(size), bold);
    int w = 0;
    int h = 0;
    // Text that cannot be measured counts as enormously wide; 0 would pass as fitting any box.
    if (!face || TTF_SizeUTF8(face, std::string(text).c_str(), &w, &h) != 0) return 1e9;
    return double(w);
  };
}

StageFit SdlPlatform::currentFit() const {
  int width = 1;
  int height = 1;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Before run() has a game there is no stage to ask; 1 by 1 keeps the sizes above zero.
  StageSize stage = game_ ? game_->stage().stageSize() : StageSize{1, 1};
  return fitStage(width, height, stage.width, stage.height);
}

// Beside the stage: its backdrop carried on, mirrored at its edges and a little darker, over
// anything laid out past the stage's edges.
void SdlPlatform::drawBands(StageSize size) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  StageBands bands = stageBands(fit_, width, height, size);
  for (const WindowRect& band : bands.bands) {
    // Widened to whole pixels. A band from 10.9 to 31.1 starts at 10 with width 22 and so reaches
    // 32; without the extra pixel it would end at 31 and leave a sliver.
    SDL_Rect clip{int(std::floor(band.x)), int(std::floor(band.y)), int(std::ceil(band.w)) + 1,
                  int(std::ceil(band.h)) + 1};
    if (band.w <= 0 || band.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    // The opaque fill hides what the stage drew out here, even where a backdrop is translucent or
    // not loaded yet.
    SDL_SetRenderDrawColor(renderer_, 8, 14, 32, 255);
    SDL_RenderFillRect(renderer_, &clip);
    for (const Backdrop& backdrop : backdrops_) {
      SDL_Texture* texture = picture(backdrop.art, backdrop.picture);
      if (!texture) continue;
      SDL_SetTextureAlphaMod(texture, Uint8(255 * backdrop.alpha));
      // All tiles are drawn for each band; the clip lets through only the part inside it and keeps
      // them off the stage.
      for (const BandTile& tile : bands.tiles) {
        SDL_FRect at{float(tile.at.x), float(tile.at.y), float(tile.at.w), float(tile.at.h)};
        int flip = (tile.flipX ? SDL_FLIP_HORIZONTAL : 0) | (tile.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &at, 0, nullptr, SDL_RendererFlip(flip));
      }
    }
    // Without blending, the shade would replace the backdrop with black instead of darkening it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, Uint8(255 * kBandShade));
    SDL_RenderFillRect(renderer_, &clip);
  }
  // Left in place, the last band's clip would cut off the overlays drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Rect SdlPlatform::stageRect() const {
  StageSize stage = game_ ? game_->stage().stageSize() : StageSize{1, 1};
  // Adding 0.5 before the cut rounds to the nearest pixel, 12.6 to 13. fit_ is the one of the last
  // drawn frame.
  return {int(fit_.offsetX + 0.5), int(fit_.offsetY + 0.5), int(stage.width * fit_.scale + 0.5),
          int(stage.height * fit_.scale + 0.5)};
}

// Draws a text wrapped to the box's width and centred in it, rendering it anew at each call and
// keeping no texture.
void SdlPlatform::drawLabel(const std::string& text, SDL_Rect box, int size, bool bold,
                            SDL_Color colour, bool fit) {
  if (text.empty()) return;
  SDL_Surface* surface = nullptr;
  // With fit, the size comes down until the whole text stands inside the box.
  for (;; --size) {
    TTF_Font* face = font(size, bold);
    if (!face) return;
    TTF_SetFontWrappedAlign(face, TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), colour, box.w);
    if (!surface) return;
    // With fit, a box 60 high accepts a text up to 36 high. Size 9 is taken whatever its height,
    // which also ends the loop.
    if (!fit || size <= 9 || surface->h <= box.h - 24) break;
    SDL_FreeSurface(surface);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_Rect at{box.x + (box.w - surface->w) / 2, box.y + (box.h - surface->h) / 2, surface->w,
              surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return;
  SDL_RenderCopy(renderer_, texture, nullptr, &at);
  SDL_DestroyTexture(texture);
}

}  // namespace zarvella
