/*
 * Draws pictures with the shipped recipe at the sizes the shipped layouts ask for, and judges them
 * by their pixels. The fixture reads layouts and recipe once per suite; picture() then draws one
 * numbered picture of an art, and small counters tell how many of its pixels are clear, solid or
 * gold. The checks compare such counts or probe single pixels instead of matching stored images,
 * so colours can change in the recipe without breaking most of them. Picture numbers start at 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "art_list.hpp"
#include "picture.hpp"
#include "recipe.hpp"
#include "scratch_folder.hpp"

namespace zarvella::ui_art {
namespace {

using testing::Pixels;

// The shipped recipe and layouts, read once for every case.
class ShippedArt : public ::testing::Test {
 protected:
  // gtest calls this once before the first test of a suite. EachPicture inherits it and is a suite
  // of its own, so it runs again there and sets both pointers anew.
  static void SetUpTestSuite() {
    auto layouts = readLayoutFolder(testing::contentFolder() / "layout");
    ASSERT_TRUE(layouts.ok()) << layouts.error();
    auto arts = collectArts(*layouts);
    ASSERT_TRUE(arts.ok()) << arts.error();
    auto recipe = loadRecipe(testing::contentFolder() / "ui_art");
    ASSERT_TRUE(recipe.ok()) << recipe.error();
    // The locals end with this function, so the tests get copies on the heap, which
    // TearDownTestSuite deletes.
    arts_ = new std::vector<ScreenArt>(*arts);
    recipe_ = new Recipe(*recipe);
  }
  static void TearDownTestSuite() {
    delete arts_;
    delete recipe_;
  }

  // An unknown art or one without a recipe entry is recorded as a failure and gives empty Pixels,
  // since a function that returns a value cannot use ASSERT. Tests that go on to probe pixels rely
  // on the name being in the layouts.
  static Pixels picture(const std::string& name, int n) {
    for (const ScreenArt& art : *arts_) {
      if (art.name == name) {
        const ArtRecipe* recipe = recipe_->find(name);
        EXPECT_NE(recipe, nullptr) << name;
        if (!recipe) return {};
        Surface surface = drawPicture(art, *recipe, n);
        // The pixels are read out while surface is still alive; it is released when this function
        // returns.
        return testing::pixelsOf(surface.get());
      }
    }
    ADD_FAILURE() << "no art " << name;
    return {};
  }

  static std::vector<ScreenArt>* arts_;
  static Recipe* recipe_;
};

std::vector<ScreenArt>* ShippedArt::arts_ = nullptr;
Recipe* ShippedArt::recipe_ = nullptr;

// The counters below differ only in the test they pass; it is called once for each pixel with x
// and y from 0.
int count(const Pixels& pixels, const std::function<bool(int, int)>& test) {
  int n = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) n += test(x, y) ? 1 : 0;
  }
  return n;
}

int clear(const Pixels& p) {
  return count(p, [&](int x, int y) { return p.alpha(x, y) == 0; });
}

int solid(const Pixels& p) {
  return count(p, [&](int x, int y) { return p.alpha(x, y) == 255; });
}

// Star gold: strongly red and green, little blue, and opaque.
int gold(const Pixels& p) {
  return count(p, [&](int x, int y) {
    return p.alpha(x, y) > 200 && p.red(x, y) > 200 && p.green(x, y) > 120 && p.blue(x, y) < 110;
  });
}

// Compares the bytes exactly but not the width and height, so it is meant for two pictures of one
// art, which share their size.
bool same(const Pixels& a, const Pixels& b) {
  return a.rgba == b.rgba;
}

// The four pictures are one movement: clear pixels must grow from none, through pictures 2 and 3,
// to the whole cell in picture 4. If the last one kept a single visible pixel, a peeled sticker
// would leave a speck over the car.
TEST_F(ShippedArt, StickerCoversItsCellThenPeelsAwayToNothing) {
  Pixels whole = picture("sticker", 1);
  Pixels peeling = picture("sticker", 2);
  Pixels nearlyGone = picture("sticker", 3);
  Pixels gone = picture("sticker", 4);
  EXPECT_EQ(solid(whole), whole.width * whole.height);
  EXPECT_GT(clear(peeling), 0);
  EXPECT_GT(clear(nearlyGone), clear(peeling));
  EXPECT_EQ(clear(gone), gone.width * gone.height);
  EXPECT_EQ(whole.alpha(2, 2), 255);    // the far corner stays on while peeling
  EXPECT_EQ(peeling.alpha(88, 88), 0);  // the peeled corner lets the car through
}

// The probes pin the hole from both sides. 298 is the middle of the width of 596; 11 and 584 are
// both 11 pixels in from an edge and must already be clear, while 7 pixels in, at half height, the
// rim must be solid. The probes are fixed to this size, so a changed frame size in the layout
// stops the test at the width check.
TEST_F(ShippedArt, PictureFrameLeavesTheHoleClearAndItsRimSolid) {
  Pixels frame = picture("picture_frame", 1);
  ASSERT_EQ(frame.width, 596);
  EXPECT_EQ(frame.alpha(298, 188), 0);
  EXPECT_EQ(frame.alpha(11, 11), 0);
  EXPECT_EQ(frame.alpha(584, 364), 0);
  EXPECT_EQ(frame.alpha(7, 188), 255);
  EXPECT_EQ(frame.alpha(298, 369), 255);
}

// A mark flashes, fades and leaves nothing over the car once it has played.
TEST_F(ShippedArt, MarksFadeToNothing) {
  for (const char* mark : {"mark_correct", "mark_wrong"}) {
    Pixels shown = picture(mark, 10);
    Pixels fading = picture(mark, 24);
    Pixels last = picture(mark, 30);
    EXPECT_GT(solid(shown), 0) << mark;
    // While a mark fades, its pixels drop below full alpha, so fewer are counted as solid even if
    // the shape stays the same.
    EXPECT_LT(solid(fading), solid(shown)) << mark;
    EXPECT_EQ(clear(last), last.width * last.height) << mark;
  }
}

// Picture 1 is the empty gauge and ten pictures on is one star more: picture 16 is 15 steps on, so
// one and a half stars, and picture 31 is 30 steps on, so three.
TEST_F(ShippedArt, StarGaugeFillsUpAndIsFullFromFiveHundredPoints) {
  int empty = gold(picture("star_gauge", 1));
  int oneAndAHalf = gold(picture("star_gauge", 16));
  int three = gold(picture("star_gauge", 31));
  EXPECT_LT(empty, oneAndAHalf);
  EXPECT_LT(oneAndAHalf, three);
  EXPECT_TRUE(same(picture("star_gauge", 51), picture("star_gauge", 60)));
  // Together with the check above this pins the picture where the gauge becomes full: 51 must
  // still add something to 50, and from there nothing may change.
  EXPECT_FALSE(same(picture("star_gauge", 50), picture("star_gauge", 51)));
}

TEST_F(ShippedArt, TotalGaugeGrowsPictureByPicture) {
  // Starts below any count, so the first picture passes even with no gold in it; after that each
  // one needs strictly more than the one before.
  int previous = -1;
  for (int n : {1, 20, 56, 90, 112}) {
    int filled = gold(picture("total_gauge", n));
    EXPECT_GT(filled, previous) << "picture " << n;
    previous = filled;
  }
}

TEST_F(ShippedArt, SplashStandsStillFromPicture33AndRevealsBeforeIt) {
  Pixels first = picture("splash", 1);
  Pixels middle = picture("splash", 12);
  Pixels full = picture("splash", 33);
  // Exact equality is wanted here: from picture 33 on, no trace of the reveal or the glint may be
  // left.
  EXPECT_TRUE(same(full, picture("splash", 40)));
  EXPECT_FALSE(same(picture("splash", 28), full));  // the glint crossing the letters
  EXPECT_LT(solid(first), solid(middle));
  EXPECT_LT(solid(middle), solid(full));
}

// One look at one picture. The flags switch checks on: false means that the property is not looked
// at, not that it must be absent.
struct PictureCase {
  const char* art;
  int picture;
  int other;    // a picture that must look different, 0 for none
  bool opaque;  // every pixel solid
  bool cornersClear;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.art << " picture " << c.picture;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second gtest Test
// base beside the one ShippedArt already has.
class EachPicture : public ShippedArt, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(EachPicture, HasItsLook) {
  const PictureCase& c = GetParam();
  Pixels pixels = picture(c.art, c.picture);
  // An art that was not found has no pixels, and the corner checks below would read outside it.
  ASSERT_GT(pixels.width, 0);
  if (c.opaque) {
    EXPECT_EQ(solid(pixels), pixels.width * pixels.height);
  }
  if (c.cornersClear) {
    EXPECT_EQ(pixels.alpha(0, 0), 0);
    EXPECT_EQ(pixels.alpha(pixels.width - 1, pixels.height - 1), 0);
    EXPECT_EQ(pixels.alpha(0, pixels.height - 1), 0);
  }
  if (c.other > 0) {
    EXPECT_FALSE(same(pixels, picture(c.art, c.other)));
  }
}

// For buttons the second number is another state that must be told apart from the first, and for
// moving arts another moment. hint_button stands here twice, to compare 12 with 11 as well as 3
// with 2.
INSTANTIATE_TEST_SUITE_P(Cases, EachPicture,
                         ::testing::Values(PictureCase{"game_background", 1, 0, true, false},
                                           PictureCase{"title_background", 1, 0, true, false},
                                           PictureCase{"score_bar", 1, 0, true, false},
                                           PictureCase{"answer_button", 1, 2, false, true},
                                           PictureCase{"next_button", 1, 2, false, true},
                                           PictureCase{"facebook_button", 3, 1, false, true},
                                           PictureCase{"hint_button", 12, 11, false, true},
                                           PictureCase{"hint_button", 3, 2, false, true},
                                           PictureCase{"music_button", 1, 2, false, true},
                                           PictureCase{"mark_correct", 2, 12, false, true},
                                           PictureCase{"mark_wrong", 12, 0, false, true},
                                           PictureCase{"loading", 1, 7, false, true},
                                           PictureCase{"strip_panel", 1, 0, false, true},
                                           PictureCase{"title_light", 1, 0, false, true},
                                           PictureCase{"promo_strip", 1, 0, false, true}),
                         [](const auto& info) {
                           // Art and number make the name of the case, such as hint_button_12, so
                           // a pair can be listed only once.
                           return std::string(info.param.art) + "_" +
                                  std::to_string(info.param.picture);
                         });

// No pixel may be fully solid and none fully clear, so each alpha lies from 1 to 254 and the
// screen behind shows through everywhere.
TEST_F(ShippedArt, TheShadeIsAVeilNotAWall) {
  Pixels shade = picture("dialog_shade", 1);
  EXPECT_EQ(solid(shade), 0);
  EXPECT_EQ(clear(shade), 0);
}

TEST_F(ShippedArt, TheLoaderLoopsWithoutASeam) {
  // The picture after the last, were there one, is the first again.
  ScreenArt art;
  for (const ScreenArt& known : *arts_) {
    if (known.name == "loading") art = known;
  }
  ASSERT_EQ(art.pictures, 24);
  Pixels first = picture("loading", 1);
  Surface next = drawPicture(art, *recipe_->find("loading"), 25);
  Pixels wrapped = testing::pixelsOf(next.get());
  // The loop below walks both byte arrays with one index, so their sizes must match first.
  ASSERT_EQ(first.rgba.size(), wrapped.rgba.size());
  int worst = 0;
  for (size_t i = 0; i < first.rgba.size(); ++i) {
    // The bytes are widened to int so that the difference can go below zero before its absolute
    // value is taken.
    worst = std::max(worst, std::abs(int(first.rgba[i]) - int(wrapped.rgba[i])));
  }
  // The wrapped picture need not be equal byte for byte: a channel may be off by up to 24 of 255,
  // which leaves room for edge and rounding differences but not for a visible jump.
  EXPECT_LE(worst, 24);
  // Picture 13 is half a loop away from picture 1. Without this check a loader that never moved
  // would pass as seamless.
  EXPECT_FALSE(same(first, picture("loading", 13)));
}

}  // namespace
}  // namespace zarvella::ui_art
