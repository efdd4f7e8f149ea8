#include "platform/stage_fit.hpp"

#include <gtest/gtest.h>

#include "platform/text_fit.hpp"

namespace zarvella {
namespace {

struct FitCase {
  const char* what;
  double windowW, windowH;
  bool keptShape;
  double scaleX, scaleY, offsetX, offsetY;
};

// The game's stage is 600 x 1120.
TEST(StageFit, StretchesCloseShapesAndKeepsOthers) {
  const FitCase cases[] = {
      {"the stage's own shape", 300, 560, false, 0.5, 0.5, 0, 0},
      {"a portrait phone, 390 x 844", 390, 844, false, 0.65, 844.0 / 1120, 0, 0},
      {"the desktop window, 450 x 720", 450, 720, false, 0.75, 720.0 / 1120, 0, 0},
      {"a landscape window, 1280 x 720", 1280, 720, true, 720.0 / 1120, 720.0 / 1120,
       (1280 - 600 * 720.0 / 1120) / 2, 0},
      {"a tall narrow window, 300 x 1000", 300, 1000, true, 0.5, 0.5, 0, 220},
      {"a square screen", 800, 800, true, 800.0 / 1120, 800.0 / 1120,
       (800 - 600 * 800.0 / 1120) / 2, 0},
  };
  for (const FitCase& c : cases) {
    StageFit fit = fitStage(c.windowW, c.windowH, 600, 1120);
    EXPECT_EQ(fit.keptShape, c.keptShape) << c.what;
    EXPECT_NEAR(fit.scaleX, c.scaleX, 1e-9) << c.what;
    EXPECT_NEAR(fit.scaleY, c.scaleY, 1e-9) << c.what;
    EXPECT_NEAR(fit.offsetX, c.offsetX, 1e-9) << c.what;
    EXPECT_NEAR(fit.offsetY, c.offsetY, 1e-9) << c.what;
    if (fit.keptShape) {
      EXPECT_DOUBLE_EQ(fit.scaleX, fit.scaleY) << c.what;
    }
  }
}

TEST(StageFit, TheBorderIsAFifthEitherWay) {
  // A window just under a fifth wider in shape than the stage still stretches; a little more keeps
  // shape.
  EXPECT_FALSE(fitStage(600 * 1.19, 1120, 600, 1120).keptShape);
  EXPECT_TRUE(fitStage(600 * 1.21, 1120, 600, 1120).keptShape);
  EXPECT_FALSE(fitStage(600, 1120 * 1.19, 600, 1120).keptShape);
  EXPECT_TRUE(fitStage(600, 1120 * 1.21, 600, 1120).keptShape);
}

TEST(StageFit, PointerPositionsFollowTheStage) {
  for (auto [w, h] : {std::pair{1280.0, 720.0}, {450.0, 720.0}, {300.0, 1000.0}}) {
    StageFit fit = fitStage(w, h, 600, 1120);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {600.0, 1120.0}, {123.5, 777.25}}) {
      StagePoint window = stageToWindow(fit, x, y);
      StagePoint back = windowToStage(fit, window.x, window.y);
      EXPECT_NEAR(back.x, x, 1e-9);
      EXPECT_NEAR(back.y, y, 1e-9);
    }
  }
  // A click on the backdrop beside a kept-shape stage lands outside it, on nothing.
  StageFit wide = fitStage(1280, 720, 600, 1120);
  EXPECT_LT(windowToStage(wide, 10, 360).x, 0);
  EXPECT_GT(windowToStage(wide, 1270, 360).x, 600);
}

TEST(StageFit, DegenerateSizesDoNotDivideByZero) {
  StageFit fit = fitStage(0, 0, 0, 0);
  EXPECT_GT(fit.scaleX, 0);
  EXPECT_GT(fit.scaleY, 0);
}

TEST(TextFit, ShrinksOnlyWhatDoesNotFit) {
  // Every character is 0.6 of the size wide.
  LineMeasure measure = [](std::string_view text, double size, bool) {
    return double(text.size()) * size * 0.6;
  };
  TextStyle style;
  style.fontSize = 24;
  EXPECT_EQ(fittedFontSize("Fiat 500", style, 258, 38, measure), 24);
  double longName = fittedFontSize("Lamborghini Murciélago", style, 258, 38, measure);
  EXPECT_LT(longName, 24);
  EXPECT_LE(std::string_view("Lamborghini Murciélago").size() * longName * 0.6, 258);
  EXPECT_GT(std::string_view("Lamborghini Murciélago").size() * (longName + 0.5) * 0.6, 258);
  // A box too low for the size takes the size its height allows.
  EXPECT_NEAR(fittedFontSize("Mini", style, 258, 20, measure), 20 / kLineHeight, 1e-9);
  // Never below half the laid-out size.
  EXPECT_EQ(fittedFontSize(std::string(200, 'x'), style, 258, 38, measure), 12);
}

}  // namespace
}  // namespace zarvella
