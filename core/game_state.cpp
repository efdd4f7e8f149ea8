/*
 * Puts a game back to its starting values and moves progress between memory and the store the
 * platform opens. resetState sets the fresh values, loadProgress replaces those the record holds,
 * and save writes a single key. save and loadProgress share store_, and while it is null save does
 * nothing.
 */
#include "core/deck.hpp"
#include "core/game_root.hpp"
#include "core/saved_progress.hpp"

namespace zarvella {

namespace {

constexpr std::string_view kStoreName = "zarvella";

}  // namespace

void GameRoot::resetState() {
  progress.gamelevel = 0;
  progress.myArray = std::make_shared<NumberList>(freshDeck());
  ghiciteConsecutiv = 0;
  progress.REALscore = 0;
  startLevel();
  progress.rategamenow = 1;
  progress.final_score = 0;
  randomNum = 0;
}

void GameRoot::startLevel() {
  level = LevelState{};
}

void GameRoot::save(StoreKey key) {
  if (!store_) return;
  const StoreKeyRow& row = storeKeyRow(key);
  store_->record().put(row.name, row.get(progress));
  store_->save();
}

void GameRoot::loadProgress() {
  OpenedStore opened = platform_.stores.open(kStoreName);
  store_ = opened.store;
  // Logged before the null check below, so an open that yields no store still leaves its notice in
  // the log.
  if (!opened.notice.empty()) log(opened.notice);
  noteStoreLine(opened.notice);
  if (!store_) return;
  if (std::string fault = unusable(store_->record()); !fault.empty()) {
    std::string line = store_->setAside(fault);
    log(line);
    noteStoreLine(line);
  }
  // A key the record holds is loaded; a missing one is written from the fresh game's value.
  for (const StoreKeyRow& row : kStoreKeys) {
    if (const StoreValue* value = store_->record().find(row.name)) {
      row.set(progress, *value);
    } else {
      save(row.key);
    }
  }
}

}  // namespace zarvella
