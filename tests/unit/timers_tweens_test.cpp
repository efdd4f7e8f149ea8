/*
 * Drives the timer queue and the tween engine with a clock set by hand, so no test waits for real
 * time. The usual order is to start timers or tweens, set the time, and then let fireDue() or
 * step() apply it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/element.hpp"
#include "platform/timer_queue.hpp"
#include "platform/tween_engine.hpp"

namespace zarvella {
namespace {

TEST(TimerQueue, FiresInOrderOfDueTimeWithTiesInOrderOfStart) {
  TimerQueue timers;
  std::string fired;
  timers.start(650, [&] { fired += "c"; });
  timers.start(200, [&] { fired += "a"; });
  timers.start(650, [&] { fired += "d"; });
  timers.start(200, [&] {
    fired += "b";
    timers.start(0, [&] { fired += "0"; });  // due now, after the timers started before it
  });
  // The clock counts microseconds and the delays milliseconds: 199'000 is 199 ms, just short of
  // the 200 ms timers.
  timers.setNow(199'000);
  timers.fireDue();
  EXPECT_EQ(fired, "");
  timers.setNow(650'000);
  timers.fireDue();
  // The timer started inside b's callback is due at 650 ms, where the clock already stands, and
  // still fires within the same fireDue() call.
  EXPECT_EQ(fired, "abcd0");
  EXPECT_EQ(timers.pending(), 0u);
}

class Tweening : public ::testing::Test {
 protected:
  void at(double seconds) {
    tweens.setNow(static_cast<int64_t>(seconds * 1e6));
    tweens.step();
  }
  std::shared_ptr<Element> board = std::make_shared<Element>("hintboard", ElementKind::Panel, 1);
  TweenEngine tweens;
};

TEST_F(Tweening, ADurationOfZeroSetsTheTargetAtOnce) {
  tweens.start({board, TweenProperty::Position, 152.25, 849.35, 0});
  EXPECT_DOUBLE_EQ(board->x, 152.25);
  EXPECT_DOUBLE_EQ(board->y, 849.35);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(Tweening, ANewSlideReplacesTheRunningOneFromWhereTheElementStands) {
  board->x = 152.25;
  board->y = 359.75;
  tweens.start({board, TweenProperty::Position, 152.25, 849.35, 3});
  at(1.5);
  double halfway = board->y;
  EXPECT_GT(halfway, 359.75);
  EXPECT_LT(halfway, 849.35);
  tweens.setNow(1'500'000);
  // Started at 1.5 s and lasting 3 s, this slide ends at 4.5 s, the time of the last check.
  tweens.start({board, TweenProperty::Position, 152.25, 359.75, 3});
  at(2.0);
  EXPECT_LT(board->y, halfway);  // turned back at once
  at(4.5);
  EXPECT_EQ(board->y, 359.75);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(Tweening, ANonReplacingFadeRunsAfterTheFirst) {
  board->alpha = 0;
  tweens.start({board, TweenProperty::Opacity, 0.7, 0, 0.1});
  // Starts after its 0.1 s delay and lasts 0.2 s, so it is partway at 0.2 s and done at 0.3 s.
  tweens.start({board, TweenProperty::Opacity, 0, 0, 0.2, 0.1, false});
  at(0.1);
  EXPECT_DOUBLE_EQ(board->alpha, 0.7);
  at(0.2);
  EXPECT_GT(board->alpha, 0);
  EXPECT_LT(board->alpha, 0.7);
  at(0.3);
  EXPECT_EQ(board->alpha, 0);
}

TEST_F(Tweening, ATweenOutlivingItsScreenMovesOnlyItsOwnDiscardedElement) {
  // A weak pointer does not keep the element alive, so its expiry shows that the finished tween
  // let go of the last reference.
  std::weak_ptr<Element> watched = board;
  tweens.start({board, TweenProperty::Position, 10, 20, 1});
  board->setAttached(false);
  board.reset();  // the screen is gone; the tween still holds its element
  at(1);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(tweens.running(), 0u);
}

}  // namespace
}  // namespace zarvella
