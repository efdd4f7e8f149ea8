#include "platform/stage_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text_fit.hpp"

namespace zarvella {
namespace {

struct FitCase {
  const char* what;
  double windowW, windowH;
  double scale;
  double bandX, bandY;  // each side band's width, the top and bottom bands' height
};

// The game's stage is 600 x 1120: one factor on every display, the rest of the window in bands.
TEST(StageFit, OneFactorOnEveryDisplayAndTheRestInBands) {
  const FitCase cases[] = {
      {"the stage's own shape", 300, 560, 0.5, 0, 0},
      {"a portrait phone, 390 x 844: bands above and below", 390, 844, 0.65, 0,
       (844 - 1120 * 0.65) / 2},
      {"a phone of 360 x 800", 360, 800, 0.6, 0, (800 - 1120 * 0.6) / 2},
      {"a phone of 412 x 915", 412, 915, 412.0 / 600, 0, (915 - 1120 * 412.0 / 600) / 2},
      {"the desktop window, 450 x 720: bands at the sides", 450, 720, 720.0 / 1120,
       (450 - 600 * 720.0 / 1120) / 2, 0},
      {"a landscape window, 1280 x 720", 1280, 720, 720.0 / 1120, (1280 - 600 * 720.0 / 1120) / 2,
       0},
      {"a square screen", 800, 800, 800.0 / 1120, (800 - 600 * 800.0 / 1120) / 2, 0},
      {"a window a hair wider than the stage", 600.5, 1120, 1, 0.25, 0},
  };
  for (const FitCase& c : cases) {
    StageFit fit = fitStage(c.windowW, c.windowH, 600, 1120);
    EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.what;
    EXPECT_NEAR(fit.offsetX, c.bandX, 1e-9) << c.what;
    EXPECT_NEAR(fit.offsetY, c.bandY, 1e-9) << c.what;
    // The stage fills the window in one direction and stays inside it in the other.
    StagePoint far = stageToWindow(fit, 600, 1120);
    EXPECT_LE(far.x, c.windowW + 1e-9) << c.what;
    EXPECT_LE(far.y, c.windowH + 1e-9) << c.what;
    EXPECT_TRUE(std::min(fit.offsetX, fit.offsetY) < 1e-9) << c.what;
  }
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
  // A click on a band lands outside the stage, on nothing.
  StageFit wide = fitStage(1280, 720, 600, 1120);
  EXPECT_LT(windowToStage(wide, 10, 360).x, 0);
  EXPECT_GT(windowToStage(wide, 1270, 360).x, 600);
}

TEST(StageFit, DegenerateSizesDoNotDivideByZero) {
  StageFit fit = fitStage(0, 0, 0, 0);
  EXPECT_GT(fit.scale, 0);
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
