// The sizes a player meets, measured from the shipped layouts as they stand on a 390x844 CSS
// pixel phone screen and in the desktop's 450x720 window: answers a thumb can hit with names an
// eye can read, every other control at least 40x40, and every name of the bank fitted on its
// button and on the result panel's plate without being cut.

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "../unit/game_fixture.hpp"
#include "platform/stage_fit.hpp"
#include "platform/text_fit.hpp"

namespace zarvella {
namespace {

using testing::GameFixture;

struct Screen {
  const char* name;
  double width;
  double height;
};
constexpr Screen kScreens[] = {{"a 390x844 phone", 390, 844}, {"the 450x720 window", 450, 720}};

constexpr double kAnswerWidth = 180;
constexpr double kAnswerHeight = 30;
constexpr double kNameHeight = 14;
constexpr double kControlSide = 40;

class Fonts {
 public:
  Fonts() { TTF_Init(); }
  ~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
  }
  // As the desktop draws text: the font opened at the size in stage units.
  double width(std::string_view text, double size, bool bold) {
    TTF_Font*& font = fonts_[{int(size), bold}];
    if (!font) {
      std::string file =
          std::string(ZARVELLA_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
      font = TTF_OpenFont(file.c_str(), int(size));
    }
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 1e9;
    return w;
  }

 private:
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

class ScreenSizes : public GameFixture {
 protected:
  StageFit fitOn(const Screen& screen) {
    StageSize stage = game_->stageSize();
    return fitStage(screen.width, screen.height, stage.width, stage.height);
  }
  void intoGame() {
    game_->enterScreen(ScreenId::Titlescreen);
    game_->enterScreen(ScreenId::GAME);
  }
};

void forEachWithClickHandlers(Element& element, const std::function<void(Element&)>& visit) {
  if (!element.handlers(PointerEventType::Click).ids().empty()) visit(element);
  for (const auto& child : element.children()) forEachWithClickHandlers(*child, visit);
}

TEST_F(ScreenSizes, AnswerButtonsAndTheirNamesAreBigEnough) {
  intoGame();
  for (const Screen& screen : kScreens) {
    StageFit fit = fitOn(screen);
    for (const char* answer :
         {"varianta_gresita1", "varianta_gresita2", "varianta_gresita3", "varianta_corecta"}) {
      Element* button = game_->findOnScreen({"variante", answer});
      ASSERT_NE(button, nullptr);
      StageBox box = stageBox(*button);
      double width = (box.right - box.left) * fit.scale;
      double height = (box.bottom - box.top) * fit.scale;
      EXPECT_GE(width, kAnswerWidth) << screen.name << ", " << answer;
      EXPECT_GE(height, kAnswerHeight) << screen.name << ", " << answer;
      const Element& name = *button->children().front();
      EXPECT_GE(name.style.fontSize * fit.scale, kNameHeight) << screen.name << ", " << answer;
      // The name keeps clear of the button's rim.
      EXPECT_GE(name.x, 8) << answer;
      EXPECT_LE(name.x + name.width, button->width - 8) << answer;
      std::printf("%s: %s %.1f x %.1f pixels, name %.1f pixels high\n", screen.name, answer, width,
                  height, name.style.fontSize * fit.scale);
    }
  }
}

// The answer's pill, as drawn: the rows of its picture with anything opaque, in pixels on a
// 390x844 phone. One factor for the whole stage leaves the answers less height there than a
// stretched stage did, so the pill takes nearly all of its slot.
TEST_F(ScreenSizes, TheAnswerPillFillsItsSlot) {
  intoGame();
  std::string file = std::string(ZARVELLA_ASSETS_DIR) + "/answer_button-001.png";
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) GTEST_SKIP() << file << " is not drawn in this build";
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(pixels, nullptr);
  int first = -1;
  int last = -1;
  for (int y = 0; y < pixels->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    for (int x = 0; x < pixels->w; ++x) {
      if (row[x * 4 + 3] < 128) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  double pictureHeight = pixels->h;
  SDL_FreeSurface(pixels);
  const Element& button = *game_->findOnScreen({"variante", "varianta_corecta"});
  double pill = (last - first + 1) / pictureHeight * button.height;  // in stage units
  StageFit phone = fitOn(kScreens[0]);
  std::printf("the answer's pill: %.1f of its %.1f units, %.1f pixels high on %s\n", pill,
              button.height, pill * phone.scale, kScreens[0].name);
  EXPECT_GE(pill * phone.scale, 31);
}

TEST_F(ScreenSizes, EveryOtherControlIsAtLeastFortyPixelsASide) {
  auto check = [&](Element& top) {
    for (const Screen& screen : kScreens) {
      StageFit fit = fitOn(screen);
      forEachWithClickHandlers(top, [&](Element& control) {
        if (control.parent() && control.parent()->name() == "variante") return;  // measured above
        StageBox box = stageBox(control);
        EXPECT_GE((box.right - box.left) * fit.scale, kControlSide)
            << screen.name << ", " << control.path();
        EXPECT_GE((box.bottom - box.top) * fit.scale, kControlSide)
            << screen.name << ", " << control.path();
      });
    }
  };
  game_->enterScreen(ScreenId::Titlescreen);
  check(*game_->screenTop());
  game_->enterScreen(ScreenId::PRELOADER);
  check(*game_->screenTop());
  game_->enterScreen(ScreenId::GAME);
  check(*game_->screenTop());
  game_->keyPressed(Key::Back);
  check(*game_->quitDialog());
}

// Every name of the bank on its answer button, and every caption on the result panel's plate,
// stands on one line inside its field: at its laid-out size, or shrunk, never cut.
TEST_F(ScreenSizes, EveryNameOfTheBankFitsItsButtonAndThePlate) {
  intoGame();
  Fonts fonts;
  LineMeasure measure = [&](std::string_view text, double size, bool bold) {
    return fonts.width(text, size, bold);
  };
  const Element& nameField = *game_->findOnScreen({"variante", "varianta_corecta", "varianta4"});
  const Element& plate = *game_->findOnScreen({"greatJob", "ANIMALname_greatJob"});
  ASSERT_TRUE(nameField.style.fit);
  ASSERT_TRUE(plate.style.fit);
  double smallestName = 1e9;
  double smallestCaption = 1e9;
  std::string longest;
  for (int32_t q = 0; q <= QuestionBank::kQuestions; ++q) {
    const QuestionEntry& entry = q == 0 ? game_->bank().intro() : *game_->bank().find(q);
    for (const std::string* name :
         {&entry.wrongName1, &entry.wrongName2, &entry.wrongName3, &entry.correctName}) {
      double size =
          fittedFontSize(*name, nameField.style, nameField.width, nameField.height, measure);
      EXPECT_LE(measure(*name, size, true), nameField.width) << *name << " is cut";
      if (size < smallestName) longest = *name;
      smallestName = std::min(smallestName, size);
    }
    double size = fittedFontSize(entry.caption, plate.style, plate.width, plate.height, measure);
    EXPECT_LE(measure(entry.caption, size, true), plate.width) << entry.caption << " is cut";
    smallestCaption = std::min(smallestCaption, size);
  }
  for (const Screen& screen : kScreens) {
    StageFit fit = fitOn(screen);
    std::printf("%s: the most shrunk name (%s) %.1f pixels high, caption %.1f\n", screen.name,
                longest.c_str(), smallestName * fit.scale, smallestCaption * fit.scale);
  }
}

}  // namespace
}  // namespace zarvella
