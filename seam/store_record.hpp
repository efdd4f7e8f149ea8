#pragma once

#include <cstdint>
#include <memory>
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

// The record's bytes on the device. Numbers keep their exact bits; lists their exact order.
inline constexpr uint8_t kRecordFormatVersion = 1;
std::string encodeRecord(const StoreRecord& record);
void encodeRecordInto(const StoreRecord& record, std::string& out);
// Fails with what is wrong where, for a damaged record or one of another format version.
Expected<StoreRecord> decodeRecord(std::string_view bytes);

}  // namespace zarvella
