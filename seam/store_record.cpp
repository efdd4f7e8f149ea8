/*
 * Converts a progress record to bytes and back, and tracks saves that are held until a step is
 * complete. The bytes are a magic, a version and a key count, then for each entry its key, a tag
 * and either a double or a list of 32-bit words, with numbers in little-endian order. encodedSize,
 * encodeRecordInto and decodeRecord each spell out this layout, so a change to it must be made in
 * all three. SaveHold uses the same encoding for its snapshot, and drop decodes it to restore the
 * record.
 */
#include "seam/store_record.hpp"

#include <bit>
#include <cstring>

namespace zarvella {

namespace {

constexpr char kMagic[3] = {'Z', 'R', 'V'};
constexpr size_t kMaxKeys = 256;
// Checked before decodeRecord reserves room, so a damaged length cannot ask for more than 4 MiB of
// entries.
constexpr uint32_t kMaxListLength = 1u << 20;
enum : uint8_t { kNumberTag = 0, kListTag = 1 };

// Writes at a cursor into bytes already sized for the whole record.
class Writer {
 public:
  explicit Writer(char* at) : at_(at) {}

  void bytes(const void* data, size_t size) {
    if (size > 0) std::memcpy(at_, data, size);  // an empty list may have no storage at all
    at_ += size;
  }

  template <typename T>
  void little(T value) {
    // Shifting takes the lowest byte first whatever the machine's own byte order, so the result is
    // the same everywhere.
    for (size_t i = 0; i < sizeof(T); ++i) at_[i] = static_cast<char>(value >> (8 * i));
    at_ += sizeof(T);
  }

  // A list of numbers as little-endian 32-bit words: one copy where the machine's own order is
  // that already.
  void words(const NumberList& list) {
    if constexpr (std::endian::native == std::endian::little) {
      bytes(list.data(), list.size() * sizeof(int32_t));
    } else {
      for (int32_t entry : list) little<uint32_t>(static_cast<uint32_t>(entry));
    }
  }

 private:
  char* at_;
};

// Must agree to the byte with what encodeRecordInto writes, since Writer does not check bounds. A
// record with one number under the key "ab" takes 6 bytes of header and 1 + 2 + 1 + 8 for the
// entry, 18 in all.
size_t encodedSize(const StoreRecord& record) {
  size_t size = sizeof kMagic + 1 + 2;
  for (const auto& [key, value] : record.entries()) {
    size += 1 + key.size() + 1;
    size += std::holds_alternative<double>(value) ? 8 : 4 + 4 * std::get<1>(value)->size();
  }
  return size;
}

// A read that does not fit returns false and leaves pos_ where it was, so offset() then points at
// the start of the field that was cut short.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t offset() const { return pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  template <typename T>
  bool little(T& value) {
    // pos_ never passes the end, so this subtraction cannot wrap, whereas adding a large size to
    // pos_ could.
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

// A known key keeps its place and a new one goes to the end; encoding and sameContent both depend
// on this order.
void StoreRecord::put(std::string_view key, StoreValue value) {
  for (auto& [name, held] : entries_) {
    if (name == key) {
      held = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

// Entries are compared place by place, so two records with the same keys put in a different order
// count as different.
bool sameContent(const StoreRecord& a, const StoreRecord& b) {
  if (a.entries().size() != b.entries().size()) return false;
  for (size_t i = 0; i < a.entries().size(); ++i) {
    const auto& [keyA, valueA] = a.entries()[i];
    const auto& [keyB, valueB] = b.entries()[i];
    if (keyA != keyB || valueA.index() != valueB.index()) return false;
    if (valueA.index() == 0) {
      double numberA = std::get<0>(valueA);
      double numberB = std::get<0>(valueB);
      // Compares bits, not values: a NaN equals an identical NaN, while 0.0 and -0.0 differ, just
      // as their encoded bytes would.
      if (std::memcmp(&numberA, &numberB, sizeof numberA) != 0) return false;
    } else if (*std::get<1>(valueA) != *std::get<1>(valueB)) {
      return false;
    }
  }
  return true;
}

void encodeRecordInto(const StoreRecord& record, std::string& out) {
  // Sizes the text once, so the writer's pointer stays valid throughout; a caller that passes the
  // same string again can reuse its storage.
  out.resize(encodedSize(record));
  Writer writer(out.data());
  writer.bytes(kMagic, sizeof kMagic);
  writer.little<uint8_t>(kRecordFormatVersion);
  writer.little<uint16_t>(static_cast<uint16_t>(record.entries().size()));
  for (const auto& [key, value] : record.entries()) {
    writer.little<uint8_t>(static_cast<uint8_t>(key.size()));
    writer.bytes(key.data(), key.size());
    if (const double* number = std::get_if<double>(&value)) {
      uint64_t bits;
      std::memcpy(&bits, number, sizeof bits);
      writer.little<uint8_t>(kNumberTag);
      writer.little<uint64_t>(bits);
    } else {
      const NumberList& list = *std::get<1>(value);
      writer.little<uint8_t>(kListTag);
      writer.little<uint32_t>(static_cast<uint32_t>(list.size()));
      writer.words(list);
    }
  }
}

std::string encodeRecord(const StoreRecord& record) {
  std::string out;
  encodeRecordInto(record, out);
  return out;
}

// Returns either the whole record or a Failure, never the entries read before the damage.
Expected<StoreRecord> decodeRecord(std::string_view bytes) {
  Reader reader(bytes);
  std::string magic;
  uint8_t version = 0;
  uint16_t count = 0;
  if (!reader.text(3, magic) || magic != std::string_view(kMagic, 3)) {
    return Failure{"not a progress record"};
  }
  if (!reader.little(version)) return damaged(reader, "cut short");
  // Checked before anything after it is read, because the rest of the layout belongs to this
  // version.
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
    // A repeated key has to be caught here, since put would silently replace the earlier value.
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
        // The cast brings negative entries back: the word 0xFFFFFFFF becomes -1.
        list->push_back(static_cast<int32_t>(entry));
      }
      record.put(key, std::move(list));
    } else {
      return damaged(reader, "an unknown kind of value");
    }
  }
  // Leftover bytes mean that the counts and the data disagree, so the record is refused even
  // though its entries were readable.
  if (!reader.atEnd()) return damaged(reader, "bytes after the record");
  return record;
}

void SaveHold::hold(const StoreRecord& onDevice) {
  // A second hold inside a running one changes nothing: the snapshot stays that of the first, and
  // a single commit or drop ends both.
  if (holding_) return;
  holding_ = true;
  waited_ = false;
  // Kept as bytes because the record holds its lists through shared pointers, which a plain copy
  // would share.
  before_ = encodeRecord(onDevice);
}

// Asks whether a save must be held back, and also notes that one was asked for, which commit and
// drop go by later.
bool SaveHold::waits() {
  if (holding_) waited_ = true;
  return holding_;
}

// Ends the hold and tells the caller whether to write: true only if a save was asked for
// meanwhile, however many there were.
bool SaveHold::commit() {
  bool write = holding_ && waited_;
  holding_ = waited_ = false;
  return write;
}

void SaveHold::drop(StoreRecord& record) {
  // Read before the flags are cleared on the next line. Without a held save the record is left as
  // it stands.
  bool undo = holding_ && waited_;
  holding_ = waited_ = false;
  if (!undo) return;
  if (Expected<StoreRecord> before = decodeRecord(before_)) record = std::move(*before);
}

}  // namespace zarvella
