#include "platform/slot_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/crc32.hpp"

namespace zarvella {

namespace {

constexpr char kFrameMagic[4] = {'Z', 'V', 'S', '1'};
constexpr size_t kFrameHeader = 20;  // magic, generation, payload length, CRC
constexpr size_t kInitialSlot = 4096;
constexpr size_t kMaxFileBytes = 64u << 20;

void putLittle(char* out, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>(value >> (8 * i));
}

uint64_t getLittle(const char* in, size_t bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value |= uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

void buildFrame(uint64_t generation, std::string_view payload, std::string& out) {
  out.resize(kFrameHeader + payload.size());
  std::memcpy(out.data(), kFrameMagic, 4);
  putLittle(out.data() + 4, generation, 8);
  putLittle(out.data() + 12, payload.size(), 4);
  std::memcpy(out.data() + kFrameHeader, payload.data(), payload.size());
  uint32_t crc = Crc32::of(std::string_view(out.data() + 4, 12));
  crc = Crc32::of(payload, crc);
  putLittle(out.data() + 16, crc, 4);
}

struct Frame {
  uint64_t generation;
  std::string_view payload;
};

// An intact frame at the start of the bytes, or nullopt for a torn, empty or foreign one.
std::optional<Frame> readFrame(std::string_view bytes) {
  if (bytes.size() < kFrameHeader || std::memcmp(bytes.data(), kFrameMagic, 4) != 0) {
    return std::nullopt;
  }
  uint64_t generation = getLittle(bytes.data() + 4, 8);
  uint64_t length = getLittle(bytes.data() + 12, 4);
  if (generation == 0 || length > bytes.size() - kFrameHeader) return std::nullopt;
  std::string_view payload = bytes.substr(kFrameHeader, length);
  uint32_t crc = Crc32::of(payload, Crc32::of(bytes.substr(4, 12)));
  if (crc != getLittle(bytes.data() + 16, 4)) return std::nullopt;
  return Frame{generation, payload};
}

struct FileRead {
  bool exists = false;
  std::string bytes;
  std::string error;  // set when it exists but cannot be read as a file
};

FileRead readWhole(const std::filesystem::path& path) {
  FileRead result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) {
      result.exists = true;
      result.error = path.filename().string() + ": " + std::strerror(errno);
    }
    return result;
  }
  result.exists = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = path.filename().string() + " is not a file";
  } else if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
    result.error = path.filename().string() + " is too large";
  } else {
    result.bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < result.bytes.size()) {
      ssize_t got = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
      if (got <= 0) {
        result.error = path.filename().string() + ": cannot be read";
        break;
      }
      done += static_cast<size_t>(got);
    }
  }
  ::close(fd);
  return result;
}

bool writeWhole(int fd, std::string_view bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                             offset + static_cast<off_t>(done));
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

SlotFileStore::SlotFileStore(std::filesystem::path folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

SlotFileStore::~SlotFileStore() {
  checkpoint();
  closeSlots();
  if (folderFd_ >= 0) ::close(folderFd_);
}

std::filesystem::path SlotFileStore::slotsPath() const { return folder_ / (name_ + ".slots"); }

std::filesystem::path SlotFileStore::checkpointPath() const { return folder_ / (name_ + ".ckpt"); }

std::unique_ptr<SlotFileStore> SlotFileStore::open(const std::filesystem::path& folder,
                                                   std::string_view name, std::string& notice) {
  std::unique_ptr<SlotFileStore> store(new SlotFileStore(folder, std::string(name)));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  store->folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (store->folderFd_ < 0) {
    store->writable_ = false;
    notice = "progress store " + std::string(name) + " cannot be kept in " + folder.string() +
             " (" + std::strerror(errno) + "); progress is kept in memory only";
    return store;
  }

  FileRead slots = readWhole(store->slotsPath());
  FileRead checkpoint = readWhole(store->checkpointPath());
  if (!slots.exists && !checkpoint.exists) return store;

  std::optional<Frame> newest;
  auto consider = [&](std::optional<Frame> frame) {
    if (frame && (!newest || frame->generation > newest->generation)) newest = frame;
  };
  if (slots.error.empty() && slots.bytes.size() >= 2 * kFrameHeader && slots.bytes.size() % 2 == 0) {
    size_t slotSize = slots.bytes.size() / 2;
    std::string_view bytes = slots.bytes;
    for (int slot = 0; slot < 2; ++slot) {
      std::optional<Frame> frame = readFrame(bytes.substr(slot * slotSize, slotSize));
      store->slotGeneration_[slot] = frame ? frame->generation : 0;
      consider(frame);
    }
    store->slotSize_ = slotSize;
  }
  if (checkpoint.error.empty()) consider(readFrame(checkpoint.bytes));

  std::string fault;
  if (!newest) {
    fault = !slots.error.empty() ? slots.error
            : !checkpoint.error.empty() ? checkpoint.error
                                        : "no intact record";
  } else if (Expected<StoreRecord> decoded = decodeRecord(newest->payload); !decoded) {
    fault = decoded.error();
  } else {
    store->record_ = std::move(*decoded);
    store->generation_ = newest->generation;
  }
  if (!fault.empty()) notice = store->setAside(fault);
  return store;
}

void SlotFileStore::closeSlots() {
  if (slotsFd_ >= 0) ::close(slotsFd_);
  slotsFd_ = -1;
}

bool SlotFileStore::rewriteSlots(size_t slotSize) {
  closeSlots();
  std::string bytes(2 * slotSize, '\0');
  std::memcpy(bytes.data(), frame_.data(), frame_.size());
  std::filesystem::path temporary = folder_ / (name_ + ".slots.tmp");
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeWhole(fd, bytes, 0);
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), slotsPath().c_str()) != 0) return false;
  slotsFd_ = ::open(slotsPath().c_str(), O_RDWR | O_CLOEXEC);
  slotSize_ = slotSize;
  slotGeneration_[0] = generation_;
  slotGeneration_[1] = 0;
  return slotsFd_ >= 0;
}

bool SlotFileStore::openSlotsForWriting(size_t neededFrame) {
  if (slotsFd_ < 0 && slotSize_ >= neededFrame) {
    slotsFd_ = ::open(slotsPath().c_str(), O_RDWR | O_CLOEXEC);
    if (slotsFd_ >= 0) return true;
  }
  return slotsFd_ >= 0 && neededFrame <= slotSize_;
}

void SlotFileStore::save() {
  if (observer_) observer_();
  if (!writable_) return;
  encodeRecordInto(record_, payload_);
  generation_ += 1;
  buildFrame(generation_, payload_, frame_);
  dirty_ = true;
  if (!openSlotsForWriting(frame_.size())) {
    // No slot file yet, or the record outgrew its slots: a new file holding this record
    // replaces the old one in one rename.
    size_t slotSize = std::max(kInitialSlot, slotSize_);
    while (slotSize < frame_.size()) slotSize *= 2;
    rewriteSlots(slotSize);
    return;
  }
  int slot = slotGeneration_[0] <= slotGeneration_[1] ? 0 : 1;
  bool ok = writeWhole(slotsFd_, frame_, static_cast<off_t>(slot * slotSize_));
  slotGeneration_[slot] = ok ? generation_ : 0;
}

void SlotFileStore::checkpoint() {
  if (!dirty_ || !writable_ || folderFd_ < 0) return;
  dirty_ = false;
  std::filesystem::path temporary = folder_ / (name_ + ".ckpt.tmp");
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  bool ok = writeWhole(fd, frame_, 0) && ::fdatasync(fd) == 0;
  ::close(fd);
  if (ok && ::rename(temporary.c_str(), checkpointPath().c_str()) == 0) ::fsync(folderFd_);
}

std::string SlotFileStore::setAside(std::string_view reason) {
  closeSlots();
  std::error_code error;
  int number = 1;
  auto asideName = [&](const std::filesystem::path& path) {
    return path.string() + ".damaged-" + std::to_string(number);
  };
  while (std::filesystem::exists(asideName(slotsPath()), error) ||
         std::filesystem::exists(asideName(checkpointPath()), error)) {
    ++number;
  }
  bool moved = true;
  std::string keptAs;
  for (const std::filesystem::path& path : {slotsPath(), checkpointPath()}) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) continue;
    if (::rename(path.c_str(), asideName(path).c_str()) != 0) {
      moved = false;
      continue;
    }
    keptAs += (keptAs.empty() ? "" : " and ") + std::filesystem::path(asideName(path)).filename().string();
  }
  record_.clear();
  slotSize_ = 0;
  slotGeneration_[0] = slotGeneration_[1] = 0;
  dirty_ = false;
  std::string line = "progress store " + name_ + " could not be used (" + std::string(reason) + ")";
  if (!moved) {
    writable_ = false;
    return line + " nor moved aside; progress is kept in memory only";
  }
  return line + "; kept aside as " + keptAs + "; starting afresh";
}

OpenedStore FileProgressStores::open(std::string_view name) {
  if (auto found = stores_.find(name); found != stores_.end()) return {found->second.get(), ""};
  bool plainName = !name.empty() && name.size() <= 64;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') plainName = false;
  }
  if (!plainName) return {nullptr, "progress store name refused: " + std::string(name)};
  std::string notice;
  auto store = SlotFileStore::open(folder_, name, notice);
  store->setSaveObserver(observer_);
  ProgressStore* opened = store.get();
  stores_.emplace(std::string(name), std::move(store));
  return {opened, notice};
}

void FileProgressStores::checkpointAll() {
  for (auto& [name, store] : stores_) store->checkpoint();
}

}  // namespace zarvella
