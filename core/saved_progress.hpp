#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "seam/number_text.hpp"
#include "seam/store_record.hpp"

namespace zarvella {

// What the progress store keeps: all a game resumes from after the app is closed.
struct SavedProgress {
  double gamelevel = 0;
  std::shared_ptr<NumberList> myArray;  // the deck; the store holds this very list
  int32_t REALscore = 0;
  double final_score = 0;
  double rategamenow = 1;  // 1 until the player has gone to rate the game, then 2
  int32_t randomGen = 0;   // the question of the level under way
};

// Every key of the progress store, in the order a first start writes them.
enum class StoreKey : uint8_t { Deck, Level, Score, FinalScore, RateGameNow, PendingQuestion };

enum class StoreKeyKind : uint8_t { Number, List };

// One row of the store's keys: its name on the device, what kind of value it holds, the whole
// numbers a game of its own saves there (for a list, each of its numbers), and the field of the
// saved progress it holds.
struct StoreKeyRow {
  StoreKey key;
  std::string_view name;
  StoreKeyKind kind;
  double low;
  double high;
  StoreValue (*get)(const SavedProgress&);
  void (*set)(SavedProgress&, const StoreValue&);
};

namespace store_keys {
inline constexpr double kMostLevels = 1e9;
inline constexpr double kInt32 = 2147483647;
inline double number(const StoreValue& value) {
  return std::get<double>(value);
}
}  // namespace store_keys

// The store's keys, one row each in the order of the enum (checked where they are used). A new
// key is a value above, a field of SavedProgress and a row here.
inline constexpr std::array<StoreKeyRow, 6> kStoreKeys = {{
    {StoreKey::Deck, "storedmyArray", StoreKeyKind::List, 1, 200,
     [](const SavedProgress& p) { return StoreValue(p.myArray); },
     [](SavedProgress& p, const StoreValue& v) { p.myArray = std::get<1>(v); }},
    {StoreKey::Level, "storedLevel", StoreKeyKind::Number, 0, store_keys::kMostLevels,
     [](const SavedProgress& p) { return StoreValue(p.gamelevel); },
     [](SavedProgress& p, const StoreValue& v) { p.gamelevel = store_keys::number(v); }},
    {StoreKey::Score, "storedREALscore", StoreKeyKind::Number, -store_keys::kInt32,
     store_keys::kInt32, [](const SavedProgress& p) { return StoreValue(double(p.REALscore)); },
     [](SavedProgress& p, const StoreValue& v) { p.REALscore = toInt32(store_keys::number(v)); }},
    {StoreKey::FinalScore, "storedfinal_score", StoreKeyKind::Number, -store_keys::kInt32,
     store_keys::kInt32, [](const SavedProgress& p) { return StoreValue(p.final_score); },
     [](SavedProgress& p, const StoreValue& v) { p.final_score = store_keys::number(v); }},
    {StoreKey::RateGameNow, "storedrategamenow", StoreKeyKind::Number, 1, 2,
     [](const SavedProgress& p) { return StoreValue(p.rategamenow); },
     [](SavedProgress& p, const StoreValue& v) { p.rategamenow = store_keys::number(v); }},
    {StoreKey::PendingQuestion, "storedrandomGen", StoreKeyKind::Number, 0, 200,
     [](const SavedProgress& p) { return StoreValue(double(p.randomGen)); },
     [](SavedProgress& p, const StoreValue& v) { p.randomGen = toInt32(store_keys::number(v)); }},
}};

constexpr bool storeKeysFollowTheEnum() {
  for (size_t i = 0; i < kStoreKeys.size(); ++i) {
    if (kStoreKeys[i].key != static_cast<StoreKey>(i)) return false;
  }
  return kStoreKeys.back().key == StoreKey::PendingQuestion;
}
static_assert(storeKeysFollowTheEnum(), "the store's keys must follow the order of the enum");

constexpr const StoreKeyRow& storeKeyRow(StoreKey key) {
  return kStoreKeys[static_cast<size_t>(key)];
}

// What makes a saved record one the game cannot play on, or "" for a record it can: a key of the
// wrong kind, or a value no game of its own ever saves (a deck with a number twice or outside its
// range, a level or score that is not a sensible whole number, a pending question that still
// stands in the deck).
std::string unusable(const StoreRecord& record);

}  // namespace zarvella
