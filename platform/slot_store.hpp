#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/checkpoint_writer.hpp"
#include "seam/platform.hpp"

namespace zarvella {

// How a slot file's writes reach the disk.
enum class SlotWrites {
  Mapped,         // copied into a shared mapping, no system call; never synced
  Synced,         // each write synced before it returns, the file made whole and synced
  MappedAndSync,  // copied into a shared mapping, synced on request; the file made whole and synced
};

// A file of two fixed slots, each holding one framed record (generation, length, CRC). A write
// goes into the slot with the older record, so the newer one stays intact whatever happens to
// the write.
class SlotFile {
 public:
  // ownerOnly: the file holds a secret of the player's (readable and writable by its owner alone).
  SlotFile(std::filesystem::path path, SlotWrites writes, bool ownerOnly = false)
      : path_(std::move(path)), writes_(writes), ownerOnly_(ownerOnly) {}
  ~SlotFile() { close(); }
  SlotFile(const SlotFile&) = delete;
  SlotFile& operator=(const SlotFile&) = delete;

  struct Record {
    uint64_t generation;
    std::string payload;
  };
  struct Contents {
    bool exists = false;
    std::string error;             // it exists but cannot be read as a slot file
    std::optional<Record> newest;  // the newer of its intact slots
  };
  // Reads the file and notes the generations of its intact slots.
  Contents read();
  // Writes the frame; a record that outgrows the slots gets a new file in one rename.
  bool write(std::string_view frame, uint64_t generation, int folderFd);
  // Makes every write so far durable.
  bool sync();
  void close();
  void forget();  // the file has been moved away
  const std::filesystem::path& path() const { return path_; }
  size_t slotSize() const { return slotSize_; }

 private:
  bool rewrite(std::string_view frame, uint64_t generation, size_t slotSize, int folderFd);
  void mapForWriting();

  std::filesystem::path path_;
  SlotWrites writes_;
  bool ownerOnly_ = false;
  int fd_ = -1;
  char* map_ = nullptr;
  size_t slotSize_ = 0;
  uint64_t generation_[2] = {0, 0};
};

// The newest intact record of a store's two files, or what stood in its way.
struct NewestRecord {
  std::optional<StoreRecord> record;  // none when neither file exists
  uint64_t generation = 0;
  std::string fault;
};
NewestRecord readNewest(SlotFile& hot, SlotFile& durable);

// The progress store on disk. Each save writes the whole record into the hot slot file without
// a sync, so that a kill at any instant leaves the old or the new record; a checkpoint at the
// end of each frame that saved hands the newest record to the checkpoint writer, which puts it
// into the durable slot file and syncs it off the frame, so that a power loss costs the saves
// made since the last checkpoint whose sync had completed (in play, the last frame that saved,
// as a sync takes well under a frame). Opening takes the newest intact record of the four slots.
class SlotFileStore final : public ProgressStore {
 public:
  // Opens the store NAME in the folder; notice says what was done with a file it could not use.
  static std::unique_ptr<SlotFileStore> open(const std::filesystem::path& folder,
                                             std::string_view name, std::string& notice);
  ~SlotFileStore();
  // The newest record as it stands on disk, read without changing anything.
  static Expected<StoreRecord> peek(const std::filesystem::path& folder, std::string_view name);

  StoreRecord& record() override { return record_; }
  void save() override;
  void holdSaves() override { hold_.hold(record_); }
  void commitSaves() override {
    if (hold_.commit() && writable_) write();
  }
  void dropHeldSaves() override { hold_.drop(record_); }
  std::string setAside(std::string_view reason) override;

  // Hands the newest save to the checkpoint writer, if anything was saved since the last one.
  void checkpoint();
  // The checkpoint, and the wait until it is synced: going to the background, or the end.
  void makeDurable();
  // Told on the checkpoint writer's thread after each checkpoint is synced, with its generation.
  void setCheckpointObserver(std::function<void(uint64_t)> observer) {
    writer_.setWrittenObserver(std::move(observer));
  }
  uint64_t generation() const { return generation_; }
  // Whether saves reach the disk; false once the files could neither be used nor moved aside.
  bool writable() const { return writable_; }
  void setSaveObserver(std::function<void()> observer) { observer_ = std::move(observer); }
  // Told once, in one line, when saves stop reaching the disk.
  void setReporter(std::function<void(const std::string&)> reporter) {
    reporter_ = std::move(reporter);
  }

  std::filesystem::path slotsPath() const { return hot_.path(); }
  std::filesystem::path checkpointPath() const { return durable_.path(); }

 private:
  SlotFileStore(const std::filesystem::path& folder, const std::string& name);
  // Puts the record as it stands into the hot slots.
  void write();

  std::filesystem::path folder_;
  std::string name_;
  SlotFile hot_;
  SlotFile durable_;
  StoreRecord record_;
  uint64_t generation_ = 0;
  int folderFd_ = -1;
  bool writable_ = true;
  bool dirty_ = false;
  std::string payload_;
  std::string frame_;
  std::function<void()> observer_;
  std::function<void(const std::string&)> reporter_;
  bool failureReported_ = false;
  SaveHold hold_;
  CheckpointWriter writer_;  // last: it stops before the files it writes
};

// The stores of one data folder, by name; the same name gives the same store for the whole run.
class FileProgressStores final : public ProgressStores {
 public:
  explicit FileProgressStores(std::filesystem::path folder) : folder_(std::move(folder)) {}
  OpenedStore open(std::string_view name) override;
  // The durability step of a frame: each store's checkpoint handed to its writer.
  void checkpointAll();
  // Every store's newest save synced before this returns.
  void makeDurable();
  // Told of every save, for the trace.
  void setSaveObserver(std::function<void()> observer) { observer_ = std::move(observer); }
  void setReporter(std::function<void(const std::string&)> reporter) {
    reporter_ = std::move(reporter);
  }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<SlotFileStore>, std::less<>> stores_;
  std::function<void()> observer_;
  std::function<void(const std::string&)> reporter_;
};

}  // namespace zarvella
