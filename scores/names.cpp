/*
 * Turns a player id into a display name by hashing it once and cutting that hash into three
 * choices: a word from each list and a number. Changing the hash, the lists or the order of the
 * cuts gives existing players other names. There are 32 x 32 x 10000 = 10,240,000 names, so two
 * players may share one.
 */
#include "scores/names.hpp"

#include <array>
#include <cstdint>

namespace zarvella::scores {

namespace {

constexpr std::array<std::string_view, 32> kFirst = {
    "Amber",  "Brisk",  "Chrome", "Dashing", "Eager",  "Fleet",  "Golden", "Happy",
    "Indigo", "Jolly",  "Keen",   "Lucky",   "Mellow", "Nimble", "Orange", "Plucky",
    "Quick",  "Rapid",  "Silver", "Sunny",   "Swift",  "Tidy",   "Urban",  "Vivid",
    "Witty",  "Yellow", "Zesty",  "Bold",    "Calm",   "Daring", "Gentle", "Merry"};

constexpr std::array<std::string_view, 32> kSecond = {
    "Coupe",   "Roadster", "Piston",  "Turbo", "Wheel",  "Gear",    "Engine", "Clutch",
    "Spoiler", "Bumper",   "Sedan",   "Racer", "Driver", "Rally",   "Garage", "Mirror",
    "Grille",  "Axle",     "Tyre",    "Hatch", "Wagon",  "Cruiser", "Sprint", "Drift",
    "Motor",   "Throttle", "Chassis", "Pedal", "Horn",   "Badge",   "Lamp",   "Hood"};

// FNV-1a: the id is random already; this only spreads all its characters over the choice.
std::uint64_t spread(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string displayName(std::string_view player) {
  std::uint64_t h = spread(player);
  std::string name(kFirst[h % kFirst.size()]);
  h /= kFirst.size();
  name += ' ';
  name += kSecond[h % kSecond.size()];
  h /= kSecond.size();
  // Below 10000 there are at most four digits, so the padding count cannot go below zero: 42
  // becomes 0042.
  std::string digits = std::to_string(h % 10000);
  name += ' ' + std::string(4 - digits.size(), '0') + digits;
  return name;
}

}  // namespace zarvella::scores
