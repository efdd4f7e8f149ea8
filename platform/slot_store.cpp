/*
 * Keeps a progress record in two files of two slots each, so that a half-written slot leaves an
 * older record to fall back on. A save encodes the record, frames it under the next generation and
 * puts it into the hot file; a checkpoint hands that same frame to the writer, which puts it into
 * the durable file. Opening goes on from the highest intact generation, or moves the files aside
 * when no record can be had from them. The writer uses the durable file, so it must be idle before
 * that file is closed or moved.
 */
#include "platform/slot_store.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/record_frame.hpp"

namespace zarvella {

namespace {

// Slots start at this size and double until the frame fits: a first frame of 5000 bytes gets slots
// of 8192, a file of 16384.
constexpr size_t kInitialSlot = 4096;
constexpr size_t kMaxFileBytes = 64u << 20;

struct FileRead {
  bool exists = false;
  std::string bytes;
  std::string error;  // set when it exists but cannot be read as a file
};

// Only ENOENT counts as absent. A file that fails to open for another reason is reported as
// existing with an error, so it is not taken for a new player's empty store.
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
    // A read may return less than asked, so the loop goes on from where it stopped; an end of file
    // before the size fstat gave counts as an error.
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
    ssize_t wrote =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

SlotFile::Contents SlotFile::read() {
  Contents contents;
  FileRead file = readWhole(path_);
  contents.exists = file.exists;
  contents.error = std::move(file.error);
  // Cleared before the checks: after an unusable file slotSize_ is 0, so the next write makes a
  // new file instead of writing into slots of unknown size.
  generation_[0] = generation_[1] = 0;
  slotSize_ = 0;
  std::string_view bytes = file.bytes;
  // The slot size is derived as half the file, so an odd length cannot be split. The error may
  // stay empty here; the caller then sees a file that exists but has no newest record.
  if (!contents.error.empty() || bytes.size() < 2 * kFrameHeader || bytes.size() % 2 != 0) {
    return contents;
  }
  slotSize_ = bytes.size() / 2;
  for (int slot = 0; slot < 2; ++slot) {
    std::optional<Frame> frame = readFrame(bytes.substr(slot * slotSize_, slotSize_));
    // A damaged slot keeps generation 0, which makes it the first to be written over.
    if (!frame) continue;
    generation_[slot] = frame->generation;
    if (!contents.newest || frame->generation > contents.newest->generation) {
      contents.newest = Record{frame->generation, std::string(frame->payload)};
    }
  }
  return contents;
}

void SlotFile::close() {
  // The mapping's length comes from slotSize_, so close() has to run before that changes, as it
  // does in rewrite() and forget().
  if (map_) ::munmap(map_, 2 * slotSize_);
  map_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The hot file is written through a shared mapping: a save is a copy into the page cache, with
// no system call, and a killed process leaves it there all the same.
void SlotFile::mapForWriting() {
  if (writes_ == SlotWrites::Synced || fd_ < 0 || map_) return;
  void* mapped = ::mmap(nullptr, 2 * slotSize_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  // A failed mapping is no failure of the file: map_ stays null and write() uses pwrite instead.
  map_ = mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
}

void SlotFile::forget() {
  close();
  slotSize_ = 0;
  generation_[0] = generation_[1] = 0;
}

// Builds the new file beside the old one and renames it over, so the path leads to one or the
// other, never to a partial file. The frame goes into slot 0; slot 1 stays zeroed at generation 0
// and takes the next write. The frame must fit in slotSize.
bool SlotFile::rewrite(std::string_view frame, uint64_t generation, size_t slotSize, int folderFd) {
  close();
  std::string bytes(2 * slotSize, '\0');
  std::memcpy(bytes.data(), frame.data(), frame.size());
  std::filesystem::path temporary = path_.string() + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                  ownerOnly_ ? 0600 : 0644);
  if (fd < 0) return false;
  // The mode given to open applies only when it creates the file, so a temporary file left from an
  // earlier run would keep its old permissions.
  if (ownerOnly_ && ::fchmod(fd, 0600) != 0) {
    ::close(fd);
    return false;
  }
  bool synced = writes_ != SlotWrites::Mapped;
  // The data is synced before the rename; otherwise a power loss could leave the final name on a
  // file whose contents never arrived.
  bool ok = writeWhole(fd, bytes, 0) && (!synced || ::fdatasync(fd) == 0);
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), path_.c_str()) != 0) return false;
  // The rename is a change to the folder, which needs its own sync to outlast a power loss.
  if (synced && folderFd >= 0) ::fsync(folderFd);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  slotSize_ = slotSize;
  generation_[0] = generation;
  generation_[1] = 0;
  mapForWriting();
  return fd_ >= 0;
}

bool SlotFile::write(std::string_view frame, uint64_t generation, int folderFd) {
  // read() leaves no descriptor open, only the slot size and generations, so the first write that
  // fits reopens the existing file here.
  if (fd_ < 0 && slotSize_ >= frame.size()) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    mapForWriting();
  }
  if (fd_ < 0 || frame.size() > slotSize_) {
    // No usable file yet, or the record outgrew its slots.
    size_t slotSize = std::max(kInitialSlot, slotSize_);
    while (slotSize < frame.size()) slotSize *= 2;
    return rewrite(frame, generation, slotSize, folderFd);
  }
  // Generations 7 and 8 choose slot 0, which then holds 9, so the next write takes slot 1. A tie
  // goes to slot 0.
  int slot = generation_[0] <= generation_[1] ? 0 : 1;
  if (map_) {
    std::memcpy(map_ + slot * slotSize_, frame.data(), frame.size());
    generation_[slot] = generation;
    return true;
  }
  bool ok = writeWhole(fd_, frame, static_cast<off_t>(slot * slotSize_)) &&
            (writes_ != SlotWrites::Synced || ::fdatasync(fd_) == 0);
  // A failed write may have spoilt the slot, so it drops to 0 and is chosen again, leaving the
  // other slot's record alone.
  generation_[slot] = ok ? generation : 0;
  return ok;
}

bool SlotFile::sync() {
  return fd_ < 0 || ::fdatasync(fd_) == 0;
}

SlotFileStore::SlotFileStore(const std::filesystem::path& folder, const std::string& name)
    : folder_(folder),
      name_(name),
      hot_(folder / (name + ".slots"), SlotWrites::Mapped),
      durable_(folder / (name + ".ckpt"), SlotWrites::Synced),
      writer_([this](std::string_view frame, uint64_t generation) {
        // folderFd_ is looked up when the callback runs, so open() can set it after construction,
        // before the first checkpoint.
        durable_.write(frame, generation, folderFd_);
      }) {}

SlotFileStore::~SlotFileStore() {
  // Comes before the folder is closed, since a pending write may still need the descriptor to sync
  // a rename.
  makeDurable();
  if (folderFd_ >= 0) ::close(folderFd_);
}

NewestRecord readNewest(SlotFile& hot, SlotFile& durable) {
  NewestRecord result;
  SlotFile::Contents hotContents = hot.read();
  SlotFile::Contents durableContents = durable.read();
  // No file at all is a new store: no record and no fault.
  if (!hotContents.exists && !durableContents.exists) return result;
  const std::optional<SlotFile::Record>* newest = &hotContents.newest;
  // Hot at 12 and durable at 11 gives 12; if the hot file lost its newest saves in a power loss,
  // the durable one wins. On equal generations the hot file is used.
  if (durableContents.newest && (!hotContents.newest || durableContents.newest->generation >
                                                            hotContents.newest->generation)) {
    newest = &durableContents.newest;
  }
  if (!*newest) {
    result.fault = !hotContents.error.empty()       ? hotContents.error
                   : !durableContents.error.empty() ? durableContents.error
                                                    : "no intact record";
  } else if (Expected<StoreRecord> decoded = decodeRecord((*newest)->payload); !decoded) {
    result.fault = decoded.error();
  } else {
    result.record = std::move(*decoded);
    result.generation = (*newest)->generation;
  }
  return result;
}

Expected<StoreRecord> SlotFileStore::peek(const std::filesystem::path& folder,
                                          std::string_view name) {
  SlotFile hot(folder / (std::string(name) + ".slots"), SlotWrites::Mapped);
  SlotFile durable(folder / (std::string(name) + ".ckpt"), SlotWrites::Synced);
  NewestRecord newest = readNewest(hot, durable);
  if (!newest.fault.empty()) return Failure{newest.fault};
  return newest.record ? std::move(*newest.record) : StoreRecord{};
}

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

  NewestRecord newest = readNewest(store->hot_, store->durable_);
  std::string fault = newest.fault;
  if (newest.record) {
    store->record_ = std::move(*newest.record);
    // Counting goes on from the loaded generation; from 1 again, new saves would lose to the old
    // slots at the next opening.
    store->generation_ = newest.generation;
  }
  if (!fault.empty()) notice = store->setAside(fault);
  return store;
}

void SlotFileStore::save() {
  // The observer hears of every call, even when the save is held or stays in memory.
  if (observer_) observer_();
  if (!writable_ || hold_.waits()) return;
  write();
}

void SlotFileStore::write() {
  encodeRecordInto(record_, payload_);
  generation_ += 1;
  buildFrame(generation_, payload_, frame_);
  // Set even if the hot write fails, so the next checkpoint still offers this frame to the durable
  // file.
  dirty_ = true;
  // The game never looks at a save's outcome; the player's progress then lives in memory, and
  // the debug log says so once.
  if (!hot_.write(frame_, generation_, folderFd_) && !failureReported_ && reporter_) {
    failureReported_ = true;
    reporter_("progress store " + name_ + " cannot save in " + folder_.string() + " (" +
              std::strerror(errno) + "); playing on with the progress in memory");
  }
}

void SlotFileStore::checkpoint() {
  if (!dirty_ || !writable_) return;
  dirty_ = false;
  // frame_ still holds the last save, so saves 5, 6 and 7 within one frame cost a single handover,
  // of 7.
  writer_.handOver(frame_, generation_);
}

void SlotFileStore::makeDurable() {
  checkpoint();
  writer_.waitUntilWritten();
}

std::string SlotFileStore::setAside(std::string_view reason) {
  writer_.waitUntilWritten();  // the durable file is the writer's until then
  // Drops descriptors and mapping before the renames, so later saves go to new files and not into
  // the ones set aside.
  hot_.forget();
  durable_.forget();
  std::error_code error;
  int number = 1;
  auto asideName = [&](const std::filesystem::path& path) {
    return path.string() + ".damaged-" + std::to_string(number);
  };
  // Both files share one number, so a pair set aside together can be recognised; a number is taken
  // if either name exists.
  while (std::filesystem::exists(asideName(slotsPath()), error) ||
         std::filesystem::exists(asideName(checkpointPath()), error)) {
    ++number;
  }
  bool moved = true;
  std::string keptAs;
  for (const std::filesystem::path& path : {slotsPath(), checkpointPath()}) {
    // Looks at the link itself, so a symbolic link with a missing target is moved too.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) continue;
    if (::rename(path.c_str(), asideName(path).c_str()) != 0) {
      moved = false;
      continue;
    }
    keptAs += (keptAs.empty() ? "" : " and ") +
              std::filesystem::path(asideName(path)).filename().string();
  }
  record_.clear();
  dirty_ = false;
  hold_.commit();  // the record starts afresh: nothing held waits any more
  std::string line = "progress store " + name_ + " could not be used (" + std::string(reason) + ")";
  if (!moved) {
    // Stops saving, so that the file left in place is not written over.
    writable_ = false;
    return line + " nor moved aside; progress is kept in memory only";
  }
  return line + "; kept aside as " + keptAs + "; starting afresh";
}

OpenedStore FileProgressStores::open(std::string_view name) {
  // The notice is given by the first opening only.
  if (auto found = stores_.find(name); found != stores_.end()) return {found->second.get(), ""};
  bool plainName = !name.empty() && name.size() <= 64;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') plainName = false;
  }
  // The name becomes part of a file name, so one with a slash or a dot, such as "../a", is
  // refused.
  if (!plainName) return {nullptr, "progress store name refused: " + std::string(name)};
  std::string notice;
  auto store = SlotFileStore::open(folder_, name, notice);
  // The store gets copies, so an observer or reporter set later reaches only stores opened after
  // it.
  store->setSaveObserver(observer_);
  store->setReporter(reporter_);
  ProgressStore* opened = store.get();
  stores_.emplace(std::string(name), std::move(store));
  return {opened, notice};
}

void FileProgressStores::checkpointAll() {
  for (auto& [name, store] : stores_) store->checkpoint();
}

void FileProgressStores::makeDurable() {
  for (auto& [name, store] : stores_) store->makeDurable();
}

}  // namespace zarvella
