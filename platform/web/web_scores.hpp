#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_leaderboards.hpp"
#include "platform/score_client.hpp"

namespace zarvella {

// A small text kept as one value of the browser's storage, framed as the progress is (a torn or
// foreign value is told from an intact one), written at once.
class WebKeptText {
 public:
  explicit WebKeptText(std::string name);
  // The text kept when the page started, or none; notice() says what was wrong with a value
  // that could not be read (it is left as it is until the next write).
  const std::optional<std::string>& read() const { return read_; }
  const std::string& notice() const { return notice_; }
  const std::string& name() const { return name_; }
  void write(const std::string& text);

 private:
  std::string name_;
  std::optional<std::string> read_;
  std::string notice_;
  std::string frame_;
  uint64_t generation_ = 0;
};

// The page's way to the score service: fetch, answered between frames.
class WebScoreLink final : public ScoreLink {
 public:
  void send(ScoreRequest request) override;
  std::vector<ScoreAnswer> answers() override;
};

// The score service's client in the browser: the sign-in and the scores not yet acknowledged in
// the browser's storage beside the progress.
class WebScores final : ScoreKeep {
 public:
  explicit WebScores(uint64_t seed);
  ScoreClient& client() { return client_; }
  const std::string& notice() const { return notice_; }

 private:
  void keep(const std::string& text) override { kept_.write(text); }

  WebKeptText kept_;
  WebScoreLink link_;
  ScoreClient client_;
  std::string notice_;
};

// The player's own bests in the browser's storage, kept across visits.
class WebBoards final : public BoardBests {
 public:
  // Reads the kept bests once the page has read its storage; a best of this visit before that
  // stays where it is higher.
  void open();
  const std::string& notice() const { return notice_; }
  // The frame's end: what changed in this frame goes to storage.
  void writeChanges();

 private:
  std::optional<WebKeptText> kept_;
  std::string notice_;
};

// The score service's address the site was built with, or empty.
std::string pageScoresAddress();

}  // namespace zarvella
