#include <algorithm>
#include <array>
#include <cmath>

#include "core/deck.hpp"
#include "core/game_root.hpp"
#include "seam/number_text.hpp"

namespace zarvella {

namespace {

constexpr std::string_view kStoreName = "zarvella";
constexpr std::string_view kDeckKey = "storedmyArray";

// The saved numbers, in the order the progress load reads them after the deck.
struct NumberKey {
  std::string_view key;
  double (*get)(const GameRoot&);
  void (*set)(GameRoot&, double);
};

const std::array<NumberKey, 5> kNumberKeys = {{
    {"storedLevel", [](const GameRoot& g) { return g.gamelevel; },
     [](GameRoot& g, double v) { g.gamelevel = v; }},
    {"storedREALscore", [](const GameRoot& g) { return double(g.REALscore); },
     [](GameRoot& g, double v) { g.REALscore = toInt32(v); }},
    {"storedfinal_score", [](const GameRoot& g) { return g.final_score; },
     [](GameRoot& g, double v) { g.final_score = v; }},
    {"storedrategamenow", [](const GameRoot& g) { return g.rategamenow; },
     [](GameRoot& g, double v) { g.rategamenow = v; }},
    {"storedrandomGen", [](const GameRoot& g) { return double(g.randomGen); },
     [](GameRoot& g, double v) { g.randomGen = toInt32(v); }},
}};

bool whole(double value, double low, double high) {
  return std::isfinite(value) && value == std::trunc(value) && value >= low && value <= high;
}

// What makes a saved record one the game cannot play on: a key of the wrong kind, or a value no
// game of its own ever saves (a deck with a number twice or outside 1 to 200, a level or score
// that is not a sensible whole number, a pending question that still stands in the deck).
std::string unusable(const StoreRecord& record) {
  constexpr double kMostLevels = 1e9;
  constexpr double kInt32 = 2147483647;
  const NumberList* deck = nullptr;
  if (const StoreValue* value = record.find(kDeckKey)) {
    if (value->index() != 1) return std::string(kDeckKey) + " holds a number instead of a list";
    deck = std::get<1>(*value).get();
    if (deck->size() > 200) return std::string(kDeckKey) + " holds more than 200 questions";
    std::array<bool, 201> seen{};
    for (int32_t number : *deck) {
      if (number < 1 || number > 200) {
        return std::string(kDeckKey) + " holds " + std::to_string(number) + ", not a question";
      }
      if (seen[size_t(number)]) {
        return std::string(kDeckKey) + " holds " + std::to_string(number) + " twice";
      }
      seen[size_t(number)] = true;
    }
  }
  struct Range {
    std::string_view key;
    double low;
    double high;
  };
  for (const Range& range :
       {Range{"storedLevel", 0, kMostLevels}, Range{"storedREALscore", -kInt32, kInt32},
        Range{"storedfinal_score", -kInt32, kInt32}, Range{"storedrategamenow", 1, 2},
        Range{"storedrandomGen", 0, 200}}) {
    const StoreValue* value = record.find(range.key);
    if (!value) continue;
    if (value->index() != 0) return std::string(range.key) + " holds a list instead of a number";
    if (!whole(std::get<double>(*value), range.low, range.high)) {
      return std::string(range.key) + " holds " + formatNumber(std::get<double>(*value)) +
             ", outside what a game saves";
    }
  }
  if (const StoreValue* pending = record.find("storedrandomGen"); pending && deck) {
    int32_t number = toInt32(std::get<double>(*pending));
    if (number > 0 && std::find(deck->begin(), deck->end(), number) != deck->end()) {
      return "the pending question " + std::to_string(number) + " still stands in the deck";
    }
  }
  return "";
}

}  // namespace

void GameRoot::resetState() {
  gamelevel = 0;
  myArray = std::make_shared<NumberList>(freshDeck());
  ghiciteConsecutiv = 0;
  REALscore = 0;
  score = 10;
  score_hint = 50;
  score_google = 50;
  score_facebook = 50;
  score_tweeter = 50;
  score_variante_gresite = 100;
  startLevel();
  rategamenow = 1;
  final_score = 0;
  randomNum = 0;
}

void GameRoot::startLevel() {
  level = LevelState{};
}

void GameRoot::storeValue(std::string_view key, StoreValue value) {
  if (!cookie) return;
  cookie->record().put(key, std::move(value));
  cookie->save();
}

void GameRoot::loadProgress() {
  OpenedStore opened = platform_.stores.open(kStoreName);
  cookie = opened.store;
  if (!opened.notice.empty()) log(opened.notice);
  noteStoreLine(opened.notice);
  if (!cookie) return;
  if (std::string fault = unusable(cookie->record()); !fault.empty()) {
    std::string line = cookie->setAside(fault);
    log(line);
    noteStoreLine(line);
  }
  const StoreRecord& record = cookie->record();
  if (const StoreValue* deck = record.find(kDeckKey)) {
    myArray = std::get<std::shared_ptr<NumberList>>(*deck);
  } else {
    storeValue(kDeckKey, myArray);
  }
  for (const NumberKey& entry : kNumberKeys) {
    if (const StoreValue* value = cookie->record().find(entry.key)) {
      entry.set(*this, std::get<double>(*value));
    } else {
      storeValue(entry.key, entry.get(*this));
    }
  }
}

}  // namespace zarvella
