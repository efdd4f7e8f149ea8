#include "seam/store_record.hpp"

#include <cstring>

namespace zarvella {

namespace {

constexpr char kMagic[3] = {'Z', 'R', 'V'};
constexpr size_t kMaxKeys = 256;
constexpr uint32_t kMaxListLength = 1u << 20;
enum : uint8_t { kNumberTag = 0, kListTag = 1 };

void putBytes(std::string& out, const void* data, size_t size) {
  out.append(static_cast<const char*>(data), size);
}

template <typename T>
void putLittle(std::string& out, T value) {
  unsigned char bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  putBytes(out, bytes, sizeof(T));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t offset() const { return pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  template <typename T>
  bool little(T& value) {
    if (bytes_.size() - pos_ < sizeof(T)) return false;
    value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      value |= static_cast<T>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    }
    pos_ += sizeof(T);
    return true;
  }

  bool text(size_t size, std::string& out) {
    if (bytes_.size() - pos_ < size) return false;
    out.assign(bytes_.substr(pos_, size));
    pos_ += size;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

Failure damaged(const Reader& reader, const std::string& what) {
  return Failure{what + " at byte " + std::to_string(reader.offset())};
}

}  // namespace

const StoreValue* StoreRecord::find(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (name == key) return &value;
  }
  return nullptr;
}

void StoreRecord::put(std::string_view key, StoreValue value) {
  for (auto& [name, held] : entries_) {
    if (name == key) {
      held = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

bool sameContent(const StoreRecord& a, const StoreRecord& b) {
  if (a.entries().size() != b.entries().size()) return false;
  for (size_t i = 0; i < a.entries().size(); ++i) {
    const auto& [keyA, valueA] = a.entries()[i];
    const auto& [keyB, valueB] = b.entries()[i];
    if (keyA != keyB || valueA.index() != valueB.index()) return false;
    if (valueA.index() == 0) {
      double numberA = std::get<0>(valueA);
      double numberB = std::get<0>(valueB);
      if (std::memcmp(&numberA, &numberB, sizeof numberA) != 0) return false;
    } else if (*std::get<1>(valueA) != *std::get<1>(valueB)) {
      return false;
    }
  }
  return true;
}

void encodeRecordInto(const StoreRecord& record, std::string& out) {
  out.clear();
  putBytes(out, kMagic, sizeof kMagic);
  putLittle<uint8_t>(out, kRecordFormatVersion);
  putLittle<uint16_t>(out, static_cast<uint16_t>(record.entries().size()));
  for (const auto& [key, value] : record.entries()) {
    putLittle<uint8_t>(out, static_cast<uint8_t>(key.size()));
    putBytes(out, key.data(), key.size());
    if (const double* number = std::get_if<double>(&value)) {
      uint64_t bits;
      std::memcpy(&bits, number, sizeof bits);
      putLittle<uint8_t>(out, kNumberTag);
      putLittle<uint64_t>(out, bits);
    } else {
      const NumberList& list = *std::get<1>(value);
      putLittle<uint8_t>(out, kListTag);
      putLittle<uint32_t>(out, static_cast<uint32_t>(list.size()));
      // One growth for the whole list: a correct answer writes the deck 201 times.
      size_t at = out.size();
      out.resize(at + 4 * list.size());
      unsigned char* bytes = reinterpret_cast<unsigned char*>(out.data() + at);
      for (int32_t entry : list) {
        uint32_t value = static_cast<uint32_t>(entry);
        for (int i = 0; i < 4; ++i) *bytes++ = static_cast<unsigned char>(value >> (8 * i));
      }
    }
  }
}

std::string encodeRecord(const StoreRecord& record) {
  std::string out;
  encodeRecordInto(record, out);
  return out;
}

Expected<StoreRecord> decodeRecord(std::string_view bytes) {
  Reader reader(bytes);
  std::string magic;
  uint8_t version = 0;
  uint16_t count = 0;
  if (!reader.text(3, magic) || magic != std::string_view(kMagic, 3)) {
    return Failure{"not a progress record"};
  }
  if (!reader.little(version)) return damaged(reader, "cut short");
  if (version != kRecordFormatVersion) {
    return Failure{"unknown format version " + std::to_string(version)};
  }
  if (!reader.little(count)) return damaged(reader, "cut short");
  if (count > kMaxKeys) return damaged(reader, "too many keys");
  StoreRecord record;
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t keySize = 0;
    uint8_t tag = 0;
    std::string key;
    if (!reader.little(keySize) || !reader.text(keySize, key) || !reader.little(tag)) {
      return damaged(reader, "cut short");
    }
    if (key.empty() || record.find(key)) return damaged(reader, "an empty or repeated key");
    if (tag == kNumberTag) {
      uint64_t bits = 0;
      if (!reader.little(bits)) return damaged(reader, "cut short");
      double number;
      std::memcpy(&number, &bits, sizeof number);
      record.put(key, number);
    } else if (tag == kListTag) {
      uint32_t length = 0;
      if (!reader.little(length)) return damaged(reader, "cut short");
      if (length > kMaxListLength) return damaged(reader, "a list too long for a record");
      auto list = std::make_shared<NumberList>();
      list->reserve(length);
      for (uint32_t j = 0; j < length; ++j) {
        uint32_t entry = 0;
        if (!reader.little(entry)) return damaged(reader, "cut short");
        list->push_back(static_cast<int32_t>(entry));
      }
      record.put(key, std::move(list));
    } else {
      return damaged(reader, "an unknown kind of value");
    }
  }
  if (!reader.atEnd()) return damaged(reader, "bytes after the record");
  return record;
}

}  // namespace zarvella
