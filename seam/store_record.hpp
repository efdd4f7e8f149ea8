#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "seam/expected.hpp"

namespace zarvella {

using NumberList = std::vector<int32_t>;

// A saved value: a number, or a list of numbers held by reference, so that the store can hold the
// very list the game plays with and each save writes it as it stands.
using StoreValue = std::variant<double, std::shared_ptr<NumberList>>;

// The record of the progress store: named values in the order they were first put.
class StoreRecord {
 public:
  const StoreValue* find(std::string_view key) const;
  void put(std::string_view key, StoreValue value);
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<std::string, StoreValue>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, StoreValue>> entries_;
};

bool sameContent(const StoreRecord& a, const StoreRecord& b);

// The bookkeeping of held saves, the same for every store: what the device held when the hold
// began, and whether a save has waited since.
class SaveHold {
 public:
  // Begins holding; a hold already under way goes on.
  void hold(const StoreRecord& onDevice);
  bool holding() const { return holding_; }
  // A save arrived: true when it must wait for the commit.
  bool waits();
  // Ends the hold: true when saves waited, so the record must be written now.
  bool commit();
  // Ends the hold: where saves waited, the record goes back to what the device holds.
  void drop(StoreRecord& record);

 private:
  bool holding_ = false;
  bool waited_ = false;
  std::string before_;  // the record's bytes when the hold began
};

// The record's bytes on the device. Numbers keep their exact bits; lists their exact order.
inline constexpr uint8_t kRecordFormatVersion = 1;
std::string encodeRecord(const StoreRecord& record);
void encodeRecordInto(const StoreRecord& record, std::string& out);
// Fails with what is wrong where, for a damaged record or one of another format version.
Expected<StoreRecord> decodeRecord(std::string_view bytes);

}  // namespace zarvella
