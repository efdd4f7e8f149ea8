#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace zarvella {

// The progress store on disk. Each save writes the whole record, framed with its generation and
// a CRC, into the older of two fixed slots of one file, so that a kill at any instant leaves the
// old or the new record. A checkpoint (a copy written, synced and renamed into place) at the end
// of each frame that saved makes the newest record durable against power loss. Opening takes the
// newest intact record of the two slots and the checkpoint.
class SlotFileStore final : public ProgressStore {
 public:
  // Opens the store NAME in the folder; notice says what was done with a file it could not use.
  static std::unique_ptr<SlotFileStore> open(const std::filesystem::path& folder,
                                             std::string_view name, std::string& notice);
  ~SlotFileStore();

  StoreRecord& record() override { return record_; }
  void save() override;
  std::string setAside(std::string_view reason) override;

  // Makes the newest save durable, if anything was saved since the last checkpoint.
  void checkpoint();
  uint64_t generation() const { return generation_; }
  // Whether saves reach the disk; false once the files could neither be used nor moved aside.
  bool writable() const { return writable_; }
  void setSaveObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  std::filesystem::path slotsPath() const;
  std::filesystem::path checkpointPath() const;

 private:
  SlotFileStore(std::filesystem::path folder, std::string name);
  bool openSlotsForWriting(size_t neededFrame);
  bool rewriteSlots(size_t slotSize);
  void closeSlots();

  std::filesystem::path folder_;
  std::string name_;
  StoreRecord record_;
  uint64_t generation_ = 0;
  uint64_t slotGeneration_[2] = {0, 0};
  size_t slotSize_ = 0;
  int slotsFd_ = -1;
  int folderFd_ = -1;
  bool writable_ = true;
  bool dirty_ = false;
  std::string payload_;
  std::string frame_;
  std::function<void()> observer_;
};

// The stores of one data folder, by name; the same name gives the same store for the whole run.
class FileProgressStores final : public ProgressStores {
 public:
  explicit FileProgressStores(std::filesystem::path folder) : folder_(std::move(folder)) {}
  OpenedStore open(std::string_view name) override;
  void checkpointAll();
  // Told of every save, for the trace.
  void setSaveObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<SlotFileStore>, std::less<>> stores_;
  std::function<void()> observer_;
};

}  // namespace zarvella
