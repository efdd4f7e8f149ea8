/*
 * Makes and checks player tokens, and makes the ids they name. tokenFor and check both go through
 * mac, so a token is verified by computing its signature again from the id it carries, without
 * looking up a list of issued tokens.
 */
#include "scores/token.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace zarvella::scores {

namespace {

// Signed in front of the id, so that an HMAC made with the same secret over other text does not
// pass as a token. Changing it makes tokens already issued fail check.
constexpr std::string_view kTokenPurpose = "zarvella-scores player token v1:";

std::string base64url(const unsigned char* bytes, std::size_t size) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < size; ++i) {
    buffer = (buffer << 8) | bytes[i];
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kAlphabet[(buffer >> bits) & 63]);
    }
  }
  // A 32-byte digest gives 42 full groups and 4 bits over; these are filled up with two zero bits
  // into a 43rd character, and no '=' padding follows.
  if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
  return out;
}

}  // namespace

std::string Signer::mac(std::string_view player) const {
  const std::string message = std::string(kTokenPurpose) + std::string(player);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), secret_.data(), int(secret_.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
            &length))
    throw std::runtime_error("HMAC failed");
  return base64url(digest.data(), length);
}

std::string Signer::tokenFor(std::string_view player) const {
  return std::string(player) + "." + mac(player);
}

Signer::Verdict Signer::check(std::string_view token, std::string_view player) const {
  // The first dot is the separator: neither a hex id nor the base64url alphabet contains one.
  const std::size_t dot = token.find('.');
  if (dot == std::string_view::npos) return Verdict::forged;
  const std::string_view named = token.substr(0, dot);
  const std::string_view given = token.substr(dot + 1);
  if (!isPlayerId(named)) return Verdict::forged;
  const std::string expected = mac(named);
  // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both; its
  // running time does not tell where they differ.
  if (given.size() != expected.size() ||
      CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
    return Verdict::forged;
  // Reached only with a matching signature, so otherPlayer means a genuine token presented for a
  // different id.
  return named == player ? Verdict::valid : Verdict::otherPlayer;
}

std::string newPlayerId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), int(bytes.size())) != 1)
    throw std::runtime_error("the system's random generator failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    id.push_back(kHex[b >> 4]);
    id.push_back(kHex[b & 15]);
  }
  return id;
}

bool isPlayerId(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace zarvella::scores
