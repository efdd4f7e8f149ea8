#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/score_client.hpp"
#include "platform/score_http.hpp"
#include "platform/slot_text.hpp"

namespace zarvella {

// The score service's address for the desktop: the build's setting, or for testing a release
// against another service, ZARVELLA_SCORES_ADDRESS. Empty: the simulated service.
std::string desktopScoresAddress();

// The score service's client of a platform whose data is a folder: the player's sign-in and the
// scores not yet acknowledged in a file beside the progress ("scores.slots"), the requests
// through worker threads.
class FolderScores final : ScoreKeep {
 public:
  FolderScores(const std::filesystem::path& folder, const std::string& address, uint64_t seed);
  ScoreClient& client() { return client_; }
  // What reading the file found wrong, or empty.
  const std::string& notice() const { return notice_; }
  // The frame's end, and before the app goes to the background.
  void syncWritten() { file_.syncWritten(); }

 private:
  void keep(const std::string& text) override { file_.write(text); }

  SlotText file_;
  HttpScoreLink link_;
  ScoreClient client_;
  std::string notice_;
};

}  // namespace zarvella
