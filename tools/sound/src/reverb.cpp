/*
 * Feeds each sample to eight combs side by side, then runs their sum through four all-passes in
 * series, which thicken the separate echoes into a smoother tail. The filters are built afresh on
 * each call, so nothing rings over from one sound to the next. Output stops where the input stops,
 * so a caller that wants the tail has to leave silence at the end.
 */
#include "reverb.hpp"

#include <array>
#include <cstddef>

namespace zarvella::sound {

namespace {

// Delays in samples. They all differ, so the combs' first echoes arrive at separate times.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356,
                                                     1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr double kInputGain = 0.03;
constexpr double kAllPassFeedback = 0.5;

class Comb {
 public:
  Comb(std::size_t length, double feedback, double damping)
      : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}

  double process(double input) {
    // The oldest value is read before its slot is overwritten, which makes the delay exactly the
    // buffer's length.
    const double out = buffer_[at_];
    // A low-pass inside the loop: each trip round loses more treble, and more damping makes the
    // tail duller.
    held_ = out * (1.0 - damping_) + held_ * damping_;
    buffer_[at_] = static_cast<float>(input + held_ * feedback_);
    at_ = (at_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<float> buffer_;
  double feedback_;
  double damping_;
  double held_ = 0;
  std::size_t at_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}

  double process(double input) {
    const double delayed = buffer_[at_];
    buffer_[at_] = static_cast<float>(input + delayed * kAllPassFeedback);
    at_ = (at_ + 1) % buffer_.size();
    // A single 1 comes out as -1 at once, then as 1, 0.5 and 0.25 at intervals of one buffer
    // length.
    return delayed - input;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<float> reverberate(const std::vector<float>& input, const Reverb& reverb) {
  // A room of 0 gives 0.7 and a room of 1 gives 0.98. Feedback has to stay below 1 for the echoes
  // to die away.
  const double feedback = 0.7 + 0.28 * reverb.room;
  const double damping = 0.4 * reverb.damping;
  std::vector<Comb> combs;
  for (std::size_t length : kCombLengths) combs.emplace_back(length, feedback, damping);
  std::vector<AllPass> allPasses;
  for (std::size_t length : kAllPassLengths) allPasses.emplace_back(length);
  std::vector<float> wet(input.size(), 0.0f);
  for (std::size_t i = 0; i < input.size(); ++i) {
    double sum = 0;
    for (Comb& comb : combs) sum += comb.process(input[i] * kInputGain);
    for (AllPass& pass : allPasses) sum = pass.process(sum);
    wet[i] = static_cast<float>(sum);
  }
  return wet;
}

}  // namespace zarvella::sound
