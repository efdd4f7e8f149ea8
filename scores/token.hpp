#pragma once

#include <string>
#include <string_view>

namespace zarvella::scores {

// Signs players' tokens with the server's secret: a token is the player id, a dot, and the
// HMAC-SHA256 of the id under the secret (URL-safe base64). Only the service can make one, and
// a token names the one player it was made for.
class Signer {
 public:
  explicit Signer(std::string secret) : secret_(std::move(secret)) {}

  std::string tokenFor(std::string_view player) const;

  enum class Verdict { valid, forged, otherPlayer };
  // Whether the token was made by this service for this player.
  Verdict check(std::string_view token, std::string_view player) const;

 private:
  std::string mac(std::string_view player) const;
  std::string secret_;
};

// A new player id: 128 random bits from the system's generator, in lowercase hex.
std::string newPlayerId();

// Whether a text has the shape of a player id.
bool isPlayerId(std::string_view text);

}  // namespace zarvella::scores
