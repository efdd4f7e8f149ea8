#include <array>

#include "core/deck.hpp"
#include "core/game_root.hpp"
#include "core/number_text.hpp"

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

// A key of the game holding a value of the wrong kind means the record is not the game's own.
std::string wrongKindOfValue(const StoreRecord& record) {
  if (const StoreValue* deck = record.find(kDeckKey); deck && deck->index() != 1) {
    return std::string(kDeckKey) + " holds a number instead of a list";
  }
  for (const NumberKey& entry : kNumberKeys) {
    if (const StoreValue* value = record.find(entry.key); value && value->index() != 0) {
      return std::string(entry.key) + " holds a list instead of a number";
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
  google_apasat = facebook_apasat = tweeter_apasat = hint_apasat = 1;
  varianta_gresita_apasata1 = varianta_gresita_apasata2 = varianta_gresita_apasata3 = 1;
  rategamenow = 1;
  levelscore = 0;
  totalScore = 0;
  score_stickere = 400;
  final_score = 0;
  randomNum = 0;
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
  if (!cookie) return;
  if (std::string fault = wrongKindOfValue(cookie->record()); !fault.empty()) {
    log(cookie->setAside(fault));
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
