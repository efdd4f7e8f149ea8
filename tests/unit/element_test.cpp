#include "core/element.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zarvella {
namespace {

struct RecordingActions : ClipActionSink {
  void onClipAction(Element& clip, ClipAction action) override {
    seen.push_back({clip.picture(), action});
  }
  std::vector<std::pair<int, ClipAction>> seen;
};

void ticks(Element& element, int count) {
  for (int i = 0; i < count; ++i) element.advance();
}

TEST(OneShotClip, RestsOnPictureOneAndHidesItselfAtPictureFour) {
  Element sticker("sticker1", ElementKind::OneShotClip, 4);
  sticker.arriveAtCurrentPicture();  // as a newly built clip
  ticks(sticker, 5);
  EXPECT_EQ(sticker.picture(), 1);
  EXPECT_TRUE(sticker.visible);

  // Played on from the picture it shows: nothing runs at picture 1, so it plays on.
  sticker.playFrom(1);
  ticks(sticker, 2);
  EXPECT_EQ(sticker.picture(), 3);
  EXPECT_TRUE(sticker.playing());
  EXPECT_TRUE(sticker.visible);
  sticker.advance();
  EXPECT_EQ(sticker.picture(), 4);
  EXPECT_FALSE(sticker.playing());
  EXPECT_FALSE(sticker.visible);
  ticks(sticker, 3);
  EXPECT_EQ(sticker.picture(), 4);

  // Sent back to picture 1 from another picture, it rests there and can be played once more.
  sticker.visible = true;
  sticker.playFrom(1);
  EXPECT_FALSE(sticker.playing());
  EXPECT_EQ(sticker.picture(), 1);
  sticker.playFrom(1);
  ticks(sticker, 3);
  EXPECT_FALSE(sticker.visible);
}

TEST(Clips, AnimationsGoOnFromPictureOneAfterTheLast) {
  Element mark("correct", ElementKind::Animation, 3);
  EXPECT_TRUE(mark.playing());
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    mark.advance();
    shown.push_back(mark.picture());
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2, 3}));
}

TEST(Clips, GaugeStopsOnThePictureItShowsAndReportsIt) {
  Element stars("stars", ElementKind::Gauge, 60);
  EXPECT_FALSE(stars.playing());
  stars.playFrom(1);
  ticks(stars, 40);
  stars.stop();
  ticks(stars, 10);
  EXPECT_EQ(stars.picture(), 41);
  stars.showPicture(200);  // past the last picture it rests on the last
  EXPECT_EQ(stars.picture(), 60);
}

TEST(Clips, PictureActionsRunOnArrivalOnlyNotWhenSentToThePictureShown) {
  RecordingActions sink;
  Element splash("Symbol1_1", ElementKind::Animation, 40);
  splash.setActionSink(&sink);
  splash.addPictureAction(33, ClipAction::SplashDone);
  ticks(splash, 31);
  EXPECT_TRUE(sink.seen.empty());
  splash.advance();
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].first, 33);
  splash.showPicture(33);
  EXPECT_EQ(sink.seen.size(), 1u);
  splash.showPicture(1);
  splash.showPicture(33);
  EXPECT_EQ(sink.seen.size(), 2u);
}

TEST(TextField, NumbersWrittenShowAsDecimalIntegers) {
  Element field("text1", ElementKind::TextField, 1);
  EXPECT_EQ(field.readNumber(), 0);  // an empty text reads as 0
  field.writeNumber(-150);
  EXPECT_EQ(field.text(), "-150");
  EXPECT_EQ(field.readNumber(), -150);
  field.writeNumber(201.0);
  EXPECT_EQ(field.text(), "201");
}

}  // namespace
}  // namespace zarvella
