#include "platform/folder_scores.hpp"

#include <cstdlib>

namespace zarvella {

std::string desktopScoresAddress() {
  if (const char* chosen = std::getenv("ZARVELLA_SCORES_ADDRESS")) return chosen;
  return ZARVELLA_SCORES_ADDRESS;
}

std::string scoresAddressFault(const std::string& address) {
  if (address.starts_with("http://") || address.starts_with("https://")) {
    if (address.find_first_of(" \t\r\n\"\\") == std::string::npos) return {};
  }
  return "the score service's address \"" + address +
         "\" is not an http:// or https:// address; the scores stay on this device";
}

FolderScores::FolderScores(const std::filesystem::path& folder, const std::string& address,
                           uint64_t seed)
    : file_(folder / "scores.slots", "the scores to send", "signing in afresh"),
      link_(address),
      client_(link_, *this, seed) {
  notice_ = file_.notice();
  if (file_.read()) {
    std::string broken = client_.load(*file_.read(), file_.path().filename().string());
    if (notice_.empty()) notice_ = broken;
  }
}

}  // namespace zarvella
