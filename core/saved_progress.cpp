/*
 * Checks a stored record and answers with the first fault as text, or with an empty string. Each
 * key present is tested against its row in kStoreKeys, its kind before its value, and a missing
 * key is no fault. Once the single keys have passed, the pending question is compared with the
 * deck.
 */
#include "core/saved_progress.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarvella {

namespace {

// Both ends of the range count: with 1 to 2, the value 2 passes, while 1.5 and NaN fail.
bool whole(double value, double low, double high) {
  return std::isfinite(value) && value == std::trunc(value) && value >= low && value <= high;
}

std::string listFault(const StoreKeyRow& row, const NumberList& list) {
  std::string name(row.name);
  auto low = int32_t(row.low), high = int32_t(row.high);
  if (list.size() > size_t(high - low + 1)) {
    return name + " holds more than " + std::to_string(high - low + 1) + " questions";
  }
  // One flag for each number, shifted by low: for 1 to 200, number 1 uses flag 0 and 200 uses flag
  // 199. The range test in the loop must come before the flag is read, or the index could fall
  // outside.
  std::vector<bool> seen(size_t(high - low + 1));
  for (int32_t number : list) {
    if (number < low || number > high) {
      return name + " holds " + std::to_string(number) + ", not a question";
    }
    if (seen[size_t(number - low)]) return name + " holds " + std::to_string(number) + " twice";
    seen[size_t(number - low)] = true;
  }
  return "";
}

std::string keyFault(const StoreKeyRow& row, const StoreValue& value) {
  std::string name(row.name);
  if (row.kind == StoreKeyKind::List) {
    if (value.index() != 1) return name + " holds a number instead of a list";
    return listFault(row, *std::get<1>(value));
  }
  if (value.index() != 0) return name + " holds a list instead of a number";
  if (!whole(std::get<double>(value), row.low, row.high)) {
    return name + " holds " + formatNumber(std::get<double>(value)) + ", outside what a game saves";
  }
  return "";
}

}  // namespace

std::string unusable(const StoreRecord& record) {
  for (const StoreKeyRow& row : kStoreKeys) {
    const StoreValue* value = record.find(row.name);
    if (!value) continue;
    if (std::string fault = keyFault(row, *value); !fault.empty()) return fault;
  }
  const StoreValue* pending = record.find(storeKeyRow(StoreKey::PendingQuestion).name);
  const StoreValue* deck = record.find(storeKeyRow(StoreKey::Deck).name);
  // The loop above has settled both kinds, so std::get cannot throw here. With 17 pending, a deck
  // of 3 and 17 is refused; a pending 0 is accepted without a search.
  if (pending && deck) {
    int32_t number = toInt32(std::get<double>(*pending));
    const NumberList& list = *std::get<1>(*deck);
    if (number > 0 && std::find(list.begin(), list.end(), number) != list.end()) {
      return "the pending question " + std::to_string(number) + " still stands in the deck";
    }
  }
  return "";
}

}  // namespace zarvella
