/*
 * Keeps small texts in the browser's storage and passes score requests and answers between the
 * score client and the page. A WebKeptText reads its value once, when constructed, and each later
 * write replaces the whole value with a frame of a higher generation. WebScores loads its client
 * from such a text and also hands itself to the client as the keeper to write back through.
 * WebBoards instead collects changes and stores them when writeChanges() is called.
 */
#include "platform/web/web_scores.hpp"

#include "platform/record_frame.hpp"
#include "platform/web/browser.hpp"

namespace zarvella {

WebKeptText::WebKeptText(std::string name) : name_(std::move(name)) {
  int length = zw_storeLength(name_.data(), name_.size());
  // Any negative length ends here with no text, no notice and generation 0, so the first write
  // carries generation 1.
  if (length < 0) return;
  std::string bytes(size_t(length), '\0');
  zw_storeCopy(name_.data(), name_.size(), bytes.data());
  std::optional<Frame> frame = readFrame(bytes);
  if (!frame) {
    notice_ = name_ + ": no intact copy in this browser's storage; starting afresh";
    return;
  }
  generation_ = frame->generation;
  read_ = std::string(frame->payload);
}

void WebKeptText::write(const std::string& text) {
  generation_ += 1;
  buildFrame(generation_, text, frame_);
  zw_storeWrite(name_.data(), name_.size(), frame_.data(), frame_.size(), double(generation_));
}

void WebScoreLink::send(ScoreRequest request) {
  zw_scoresSend(double(request.id), request.method.data(), request.method.size(),
                request.path.data(), request.path.size(), request.body.data(),
                request.body.size());
}

std::vector<ScoreAnswer> WebScoreLink::answers() {
  std::vector<ScoreAnswer> out;
  // An id of 0 ends the loop. The body is sized before the take call, which writes straight into
  // it.
  while (double id = zw_scoresAnswerId()) {
    ScoreAnswer answer;
    answer.id = uint64_t(id);
    answer.status = zw_scoresAnswerStatus();
    answer.retryAfterSeconds = zw_scoresAnswerRetryAfter();
    answer.body.resize(size_t(zw_scoresAnswerLength()));
    zw_scoresAnswerTake(answer.body.data());
    out.push_back(std::move(answer));
  }
  return out;
}

// kept_ is declared before client_, so it is already built when the client receives *this as its
// keeper.
WebScores::WebScores(uint64_t seed) : kept_("zarvella-scores"), client_(link_, *this, seed) {
  notice_ = kept_.notice();
  if (kept_.read()) {
    std::string broken = client_.load(*kept_.read(), kept_.name());
    if (notice_.empty()) notice_ = broken;
  }
}

void WebBoards::open() {
  kept_.emplace("zarvella-leaderboards");
  notice_ = kept_->notice();
  if (!kept_->read()) return;
  BoardBests kept;
  std::string broken = kept.readLines(*kept_->read(), kept_->name());
  if (notice_.empty()) notice_ = broken;
  // Submitting the kept bests may set changed_. Restoring the earlier value keeps a mere load from
  // causing a write, while a best made before open() still gets written.
  bool visit = changed_;
  for (const auto& [name, best] : kept.boards()) submit(name, best.score, best.reachedMs);
  changed_ = visit;
}

void WebBoards::writeChanges() {
  // Until open() has run, the flag stays set, so earlier changes go out with the first call after
  // it.
  if (!changed_ || !kept_) return;
  changed_ = false;
  kept_->write(lines());
}

std::string pageScoresAddress() {
  char address[512] = "";
  int length = zw_scoresAddress(address, sizeof address);
  // A length that does not fit gives an empty address, not a cut one: with 512 bytes the longest
  // accepted is 511.
  if (length <= 0 || length >= int(sizeof address)) return {};
  return std::string(address, size_t(length));
}

}  // namespace zarvella
