/*
 * Holds progress records in memory and writes them to the browser's storage in two steps. save()
 * encodes the record and marks the store dirty; checkpoint() frames the latest encoding and hands
 * it to the page, so several saves between checkpoints cost one write. WebProgressStores opens
 * each name once and owns the stores from then on.
 */
#include "platform/web/web_store.hpp"

#include <cctype>

#include "platform/record_frame.hpp"
#include "platform/web/browser.hpp"

namespace zarvella {

std::string WebProgressStore::load(std::string_view bytes) {
  std::optional<Frame> frame = readFrame(bytes);
  if (!frame) return setAside("no intact record");
  Expected<StoreRecord> decoded = decodeRecord(frame->payload);
  if (!decoded) return setAside(decoded.error());
  record_ = std::move(*decoded);
  // Numbering goes on from the kept frame: after generation 7, two saves before a checkpoint reach
  // 9, and only 9 is written.
  generation_ = frame->generation;
  return "";
}

void WebProgressStore::save() {
  // While a hold waits, nothing is encoded here; commitSaves() does the write when the hold calls
  // for one.
  if (!writable_ || hold_.waits()) return;
  write();
}

void WebProgressStore::write() {
  // The record as it stands at this save; only the frame's last save is written, so the frame's
  // header and checksum wait for the durability step.
  encodeRecordInto(record_, payload_);
  generation_ += 1;
  dirty_ = true;
}

void WebProgressStore::checkpoint() {
  if (!dirty_) return;
  dirty_ = false;
  buildFrame(generation_, payload_, frame_);
  zw_storeWrite(name_.data(), name_.size(), frame_.data(), frame_.size(), double(generation_));
}

std::string WebProgressStore::setAside(std::string_view reason) {
  record_.clear();
  dirty_ = false;
  hold_.commit();  // the record starts afresh: nothing held waits any more
  std::string line = "progress store " + name_ + " could not be used (" + std::string(reason) + ")";
  char keptAs[128] = "";
  // When the old value cannot be moved aside, the store stops being writable, so later saves do
  // not overwrite that value.
  int length = writable_ ? zw_storeSetAside(name_.data(), name_.size(), keptAs, sizeof keptAs) : 0;
  if (length <= 0) {
    writable_ = false;
    return line + " nor moved aside; progress is kept in memory only";
  }
  return line + "; kept aside as " + std::string(keptAs, size_t(length)) + "; starting afresh";
}

OpenedStore WebProgressStores::open(std::string_view name) {
  // A repeated open returns the same store with an empty notice, so a problem is told only at the
  // first.
  if (auto found = stores_.find(name); found != stores_.end()) return {found->second.get(), ""};
  bool plainName = !name.empty() && name.size() <= 64;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') plainName = false;
  }
  if (!plainName) return {nullptr, "progress store name refused: " + std::string(name)};
  int length = zw_storeLength(name.data(), name.size());
  // Only -2 makes the store memory-only; another negative length gives an empty store that can be
  // written.
  auto store = std::make_unique<WebProgressStore>(std::string(name), length != -2);
  std::string notice;
  if (length == -2) {
    notice = "progress store " + std::string(name) +
             " cannot be kept in this browser's storage; progress is kept in memory only";
  } else if (length >= 0) {
    std::string bytes(size_t(length), '\0');
    zw_storeCopy(name.data(), name.size(), bytes.data());
    notice = store->load(bytes);
  }
  WebProgressStore* opened = store.get();
  stores_.emplace(std::string(name), std::move(store));
  return {opened, notice};
}

void WebProgressStores::checkpointAll() {
  for (auto& [name, store] : stores_) store->checkpoint();
}

void WebProgressStores::makeDurable() {
  // Checkpoints come first so that the sync also covers saves not yet handed to the page.
  checkpointAll();
  zw_storeSync();
}

}  // namespace zarvella
