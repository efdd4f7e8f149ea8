#include "platform/tween_engine.hpp"

#include <algorithm>
#include <cmath>

namespace zarvella {

namespace {

int64_t micros(double seconds) {
  return std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e6))
                                               : 0;
}

double eased(Easing easing, double t) {
  return easing == Easing::Linear ? t : 1 - (1 - t) * (1 - t);
}

void setValue(const TweenRequest& request, double x, double y) {
  if (request.property == TweenProperty::Position) {
    request.element->x = x;
    request.element->y = y;
  } else {
    request.element->alpha = x;
  }
}

}  // namespace

void TweenEngine::start(const TweenRequest& request) {
  if (!request.element) return;
  if (request.replacing) {
    std::erase_if(tweens_, [&](const Tween& tween) {
      return tween.request.element == request.element && tween.request.property == request.property;
    });
  }
  Tween tween{request, now_ + micros(request.delaySeconds), micros(request.seconds)};
  if (!advance(tween)) tweens_.push_back(std::move(tween));
}

// Moves the tween to the present; returns true once it has reached its target.
bool TweenEngine::advance(Tween& tween) {
  if (now_ < tween.begins) return false;
  const TweenRequest& request = tween.request;
  if (!tween.begun) {
    tween.begun = true;
    bool position = request.property == TweenProperty::Position;
    tween.fromX = position ? request.element->x : request.element->alpha;
    tween.fromY = position ? request.element->y : 0;
  }
  double t = tween.duration == 0
                 ? 1.0
                 : std::min(1.0, double(now_ - tween.begins) / double(tween.duration));
  if (t >= 1.0) {
    setValue(request, request.targetX, request.targetY);  // exactly on target, no rounding left
    return true;
  }
  double k = eased(request.easing, t);
  setValue(request, tween.fromX + (request.targetX - tween.fromX) * k,
           tween.fromY + (request.targetY - tween.fromY) * k);
  return false;
}

void TweenEngine::step() {
  // A tween's target may start new tweens only through the game, never from here, so the list
  // does not change while it is stepped.
  std::erase_if(tweens_, [this](Tween& tween) { return advance(tween); });
}

}  // namespace zarvella
