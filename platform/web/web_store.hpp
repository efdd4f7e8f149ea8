#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "seam/platform.hpp"

namespace zarvella {

// The progress store in the browser's IndexedDB. The page reads every kept value before the game
// starts, so opening needs no wait. A save frames the whole record (generation, length, CRC) in
// memory; the frame's durability step writes the newest frame in one transaction, which either
// commits whole or leaves the previous value. A kill thus loses at most the saves of the frame
// under way and of transactions not yet complete (about a millisecond), never a whole record.
class WebProgressStore final : public ProgressStore {
 public:
  WebProgressStore(std::string name, bool writable) : name_(std::move(name)), writable_(writable) {}
  // Takes the kept value; returns what was done with one the game cannot use, or empty.
  std::string load(std::string_view bytes);

  StoreRecord& record() override { return record_; }
  void save() override;
  void holdSaves() override { hold_.hold(record_); }
  void commitSaves() override {
    if (hold_.commit() && writable_) write();
  }
  void dropHeldSaves() override { hold_.drop(record_); }
  std::string setAside(std::string_view reason) override;
  void checkpoint();
  uint64_t generation() const { return generation_; }

 private:
  std::string name_;
  bool writable_;
  StoreRecord record_;
  uint64_t generation_ = 0;
  bool dirty_ = false;
  std::string payload_;
  std::string frame_;
  SaveHold hold_;
  void write();
};

class WebProgressStores final : public ProgressStores {
 public:
  OpenedStore open(std::string_view name) override;
  void checkpointAll();
  // What the frames wrote so far, on the disk: the page is hidden or the game has quit.
  void makeDurable();

 private:
  std::map<std::string, std::unique_ptr<WebProgressStore>, std::less<>> stores_;
};

}  // namespace zarvella
