#include "platform/sample_ads.hpp"

#include <gtest/gtest.h>

#include "core/content.hpp"
#include "core/layout.hpp"
#include "platform/dir_content.hpp"

namespace zarvella {
namespace {

// Where the sample faces stand on the 600 by 1120 stage: the phone banner across the top strip,
// the medium rectangles at the top and at the bottom centre, the leaderboard shrunk to the width.
TEST(SampleAds, EachFaceStandsOnTheStageInThePhonesMeasure) {
  struct Case {
    BannerSize size;
    HorizontalAlign h;
    VerticalAlign v;
    BannerPlace place;
  };
  const Case cases[] = {
      {BannerSize::Phone, HorizontalAlign::Left, VerticalAlign::Top, {0, 0, 600, 76.92}},
      {BannerSize::Phone, HorizontalAlign::Center, VerticalAlign::Top, {0, 0, 600, 76.92}},
      {BannerSize::MediumRectangle,
       HorizontalAlign::Center,
       VerticalAlign::Top,
       {69.23, 0, 461.54, 384.62}},
      {BannerSize::MediumRectangle,
       HorizontalAlign::Center,
       VerticalAlign::Bottom,
       {69.23, 735.38, 461.54, 384.62}},
      {BannerSize::Leaderboard, HorizontalAlign::Left, VerticalAlign::Top, {0, 0, 600, 74.18}},
  };
  for (const Case& c : cases) {
    BannerPlace place = sampleBannerPlace(c.size, c.h, c.v, 600, 1120);
    EXPECT_NEAR(place.x, c.place.x, 0.01) << int(c.size);
    EXPECT_NEAR(place.y, c.place.y, 0.01) << int(c.size);
    EXPECT_NEAR(place.w, c.place.w, 0.01) << int(c.size);
    EXPECT_NEAR(place.h, c.place.h, 0.01) << int(c.size);
  }
}

// The quit dialog's advert area is where its medium rectangle covers it, so that the room kept
// for the advert never shows beside or through it; and the top strip holds the phone banner.
TEST(SampleAds, TheLayoutsKeepRoomWhereTheFacesStand) {
  DirContentSource source(ZARVELLA_CONTENT_DIR);
  Expected<GameContent> content = loadContent(source);
  ASSERT_TRUE(content.ok()) << content.error();
  const LayoutNode* adds = findLayoutNode(content->layouts.quitDialog, "adds");
  ASSERT_NE(adds, nullptr);
  BannerPlace place = sampleBannerPlace(BannerSize::MediumRectangle, HorizontalAlign::Center,
                                        VerticalAlign::Bottom, 600, 1120);
  EXPECT_NEAR(adds->x, place.x, 0.5);
  EXPECT_NEAR(adds->y, place.y, 0.5);
  EXPECT_NEAR(adds->width, place.w, 0.5);
  EXPECT_NEAR(adds->height, place.h, 0.5);
  const LayoutNode* scorebar = findLayoutNode(content->layouts.game, "scorebar");
  ASSERT_NE(scorebar, nullptr);
  EXPECT_LE(
      sampleBannerPlace(BannerSize::Phone, HorizontalAlign::Left, VerticalAlign::Top, 600, 1120).h,
      scorebar->y);
}

}  // namespace
}  // namespace zarvella
