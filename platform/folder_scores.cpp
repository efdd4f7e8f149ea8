/*
 * Picks the score service's address, where the environment variable wins over the build's setting
 * even when it is empty, and restores the client from its file.
 */
#include "platform/folder_scores.hpp"

#include <cstdlib>

namespace zarvella {

std::string desktopScoresAddress() {
  if (const char* chosen = std::getenv("ZARVELLA_SCORES_ADDRESS")) return chosen;
  return ZARVELLA_SCORES_ADDRESS;
}

FolderScores::FolderScores(const std::filesystem::path& folder, const std::string& address,
                           uint64_t seed)
    // The token proves who submits: the file is its owner's alone.
    : file_(folder / "scores.slots", "the scores to send", "signing in afresh", true),
      link_(address),
      client_(link_, *this, seed) {
  notice_ = file_.notice();
  if (file_.read()) {
    std::string broken = client_.load(*file_.read(), file_.path().filename().string());
    // The file's own notice wins; the client's is kept only when there is none.
    if (notice_.empty()) notice_ = broken;
  }
}

}  // namespace zarvella
