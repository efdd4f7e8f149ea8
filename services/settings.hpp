#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zarvella {

// The build-time settings of the outside services: ad units, leaderboards, store and social
// addresses. A publisher sets them when configuring the build.
struct ServiceSettings {
  std::string PUBLISHER_ID;
  std::string INTERFACES_ID;
  std::string INTERFACES2_ID;
  std::string BACKBUTTON_ID;
  std::string INTERSTITIAL_ID;
  std::string STREAK_LEADERBOARD_ID;
  std::string SCORE_LEADERBOARD_ID;
  std::string STORE_HOST;
  std::string STORE_APP_ID;
  std::string DEVELOPER_ID;
  std::string TWITTER_HOST;
  std::string FACEBOOK_HOST;
  std::string GOOGLEPLUS_HOST;
  std::string SOCIAL_PAGE;

  // Every setting with its name, in the order above.
  std::vector<std::pair<std::string, std::string>> named() const;
};

// The settings this build was configured with.
ServiceSettings buildSettings();

}  // namespace zarvella
