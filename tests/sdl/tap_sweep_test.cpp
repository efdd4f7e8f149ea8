// Every control a player sees takes its tap. In each state a level passes through, every control
// that shows (an element with tap handlers) is tapped at its centre through the real hit testing,
// unless a picture drawn over that point covers it; the tap must reach the control's handlers.
// Whether a point is covered is read from the drawn pictures themselves (a pixel that is not
// transparent), not from the layouts, so that a picture that shows nothing can never hide a dead
// control.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../unit/game_fixture.hpp"
#include "core/pointer_router.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

// The drawn pictures' opacity, read from the build's assets.
class Pictures {
 public:
  ~Pictures() {
    for (auto& [name, surface] : surfaces_) {
      if (surface) SDL_FreeSurface(surface);
    }
  }
  // Whether the picture shows anything at (u, v), its fractions of the width and height. A
  // picture that cannot be read counts as showing, so that it never makes a control look alive.
  bool opaqueAt(std::string_view art, int picture, double u, double v) {
    SDL_Surface* surface = load(art, picture);
    if (!surface) return true;
    int x = std::clamp(int(u * surface->w), 0, surface->w - 1);
    int y = std::clamp(int(v * surface->h), 0, surface->h - 1);
    const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return pixel[3] > 16;
  }

 private:
  SDL_Surface* load(std::string_view art, int picture) {
    char name[200];
    std::snprintf(name, sizeof name, "%s/%.*s-%03d.png", ZARVELLA_ASSETS_DIR, int(art.size()),
                  art.data(), picture);
    auto found = surfaces_.find(name);
    if (found != surfaces_.end()) return found->second;
    SDL_Surface* loaded = IMG_Load(name);
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return surfaces_[name] = rgba;
  }
  std::map<std::string, SDL_Surface*> surfaces_;
};

struct Ran : HandlerSink {
  void invoke(Handler, const PointerEvent& event) override {
    if (event.type == PointerEventType::Click) reached.insert(event.currentTarget.get());
  }
  std::set<const Element*> reached;
};

bool within(const Element* element, const Element& ancestor) {
  for (; element; element = element->parent()) {
    if (element == &ancestor) return true;
  }
  return false;
}

class TapSweep : public GameFixture {
 protected:
  void SetUp() override {
    std::string probe = std::string(ZARVELLA_ASSETS_DIR) + "/sticker-001.png";
    if (SDL_Surface* s = IMG_Load(probe.c_str())) {
      SDL_FreeSurface(s);
    } else {
      GTEST_SKIP() << "the pictures are not drawn in this build";
    }
    GameFixture::SetUp();
  }

  void tapAt(const Element& element) {
    auto [x, y] = stageCentre(element);
    headless_->tap(x, y);
  }
  void tapOn(std::initializer_list<std::string_view> path) {
    Element* element = game_->findOnScreen(path);
    ASSERT_NE(element, nullptr);
    tapAt(*element);
  }
  void wait(int ms) { headless_->advanceMs(ms); }

  // The element drawn on top at a stage point, read pixel by pixel from the pictures; null where
  // nothing shows.
  const Element* drawnOnTop(double x, double y, const std::map<const void*, const Element*>& all) {
    const Element* top = nullptr;
    game_->forEachShown([&](const DrawnElement& shown) {
      auto element = all.find(shown.identity);
      if (element == all.end() || shown.alpha <= 0 || shown.width <= 0 || shown.height <= 0) return;
      double u = (x - shown.x) / shown.width;
      double v = (y - shown.y) / shown.height;
      if (u < 0 || v < 0 || u >= 1 || v >= 1) return;
      bool shows =
          shown.isText ? !shown.text.empty() : pictures_.opaqueAt(shown.art, shown.picture, u, v);
      if (shows) top = element->second;
    });
    return top;
  }

  // Sweeps the stage as it stands now; each dead control is noted under the state's name.
  void sweep(const std::string& state) {
    std::vector<std::shared_ptr<Element>> roots = game_->stageRoots();
    std::map<const void*, const Element*> all;
    std::vector<Element*> controls;
    std::function<void(Element&, double)> visit = [&](Element& element, double alpha) {
      alpha *= element.alpha;
      if (!element.visible || alpha <= 0) return;
      all[&element] = &element;
      if (!element.handlers(PointerEventType::Click).ids().empty()) controls.push_back(&element);
      for (const auto& child : element.children()) visit(*child, alpha);
    };
    for (const auto& root : roots) visit(*root, 1);
    int tapped = 0;
    for (Element* control : controls) {
      auto [x, y] = stageCentre(*control);
      const Element* top = drawnOnTop(x, y, all);
      if (!top || !within(top, *control)) continue;  // covered by what the player sees there
      ++tapped;
      Ran ran;
      PointerRouter router;
      router.tap(roots, x, y, ran);
      if (ran.reached.count(control)) {
        if (control->name().rfind("sticker", 0) == 0) stickersReached_.insert(control->name());
      } else {
        dead_.push_back(state + ": " + control->path());
      }
    }
    std::printf("%-52s %3d controls tapped\n", state.c_str(), tapped);
  }

  void playLevel() {
    tapOn({"variante", "varianta_corecta"});
    wait(4200);
    tapOn({"greatJob", "next_photo"});
    wait(100);
  }

  Pictures pictures_;
  std::vector<std::string> dead_;
  std::set<std::string> stickersReached_;
};

TEST_F(TapSweep, EveryControlThatShowsTakesItsTap) {
  wait(700);
  sweep("the title");
  tapOn({"play_btn"});
  wait(7100);
  sweep("the preloader with its continue button");
  tapOn({"closeAd"});
  wait(100);
  sweep("a fresh level under the tutorial");
  tapOn({"TUTORIAL", "tut1", "close_tutorial1"});
  wait(100);
  sweep("the tutorial closed");
  tapOn({"variante", "varianta_gresita1"});
  wait(150);
  sweep("a wrong answer's mark playing");
  wait(1000);
  sweep("a wrong answer's mark played out");
  tapOn({"extra", "hint_info"});
  wait(1500);
  sweep("the hint board slid in");
  headless_->pressKey(Key::Back);
  wait(100);
  sweep("the quit dialog");
  Element* playOn = game_->quitDialog()->find("noBtn_mc");
  ASSERT_NE(playOn, nullptr);
  tapAt(*playOn);
  wait(100);
  sweep("the quit dialog closed");
  tapOn({"variante", "varianta_corecta"});
  wait(150);
  sweep("the right answer's mark playing");
  wait(1000);
  sweep("the result panel, the mark played out");
  wait(3200);
  sweep("the result panel's next button");
  tapOn({"greatJob", "next_photo"});
  wait(100);
  sweep("the next level");
  for (int level = 1; level < 7; ++level) playLevel();
  tapOn({"variante", "varianta_corecta"});
  wait(4200);
  tapOn({"greatJob", "next_photo"});  // the eighth level's interstitial
  wait(100);
  sweep("the interstitial showing");
  wait(10000);
  sweep("the interstitial closed");

  for (const std::string& line : dead_) std::printf("dead: %s\n", line.c_str());
  EXPECT_TRUE(dead_.empty()) << dead_.size() << " dead controls; the first: " << dead_.front();
  EXPECT_EQ(stickersReached_.size(), 40u) << "every sticker is tapped in some state";
}

}  // namespace
}  // namespace zarvella
