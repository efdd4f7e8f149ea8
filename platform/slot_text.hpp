#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/slot_store.hpp"

namespace zarvella {

// A small text of the data folder kept in a file of two slots (the boards, the scores on their
// way to the score service). A write is a copy into a mapping of the older slot, no system call,
// so a kill at any instant leaves the old text or the new one; it is synced at the next frame's
// end, or before the next write, whichever comes first, so a power loss costs at most the last
// frame's.
class SlotText {
 public:
  // what names the text in a notice ("the boards"); fallback says what the game does instead;
  // ownerOnly for a text that holds a secret of the player's.
  SlotText(std::filesystem::path path, std::string what, std::string fallback,
           bool ownerOnly = false);
  ~SlotText();
  SlotText(const SlotText&) = delete;
  SlotText& operator=(const SlotText&) = delete;

  // The text the file held, or none; a file with no intact slot is moved aside (never written
  // over) and notice() says so.
  const std::optional<std::string>& read() const { return read_; }
  const std::string& notice() const { return notice_; }
  const std::filesystem::path& path() const { return file_.path(); }

  void write(const std::string& text);
  // Syncs the write before, if any (the frame's end).
  void syncWritten();

 private:
  bool openFolder();

  SlotFile file_;
  std::filesystem::path folder_;
  int folderFd_ = -1;
  std::optional<std::string> read_;
  std::string notice_;
  std::string frame_;
  uint64_t generation_ = 0;
  bool unsynced_ = false;
  bool writable_ = true;  // false where a damaged file could not be moved aside
};

}  // namespace zarvella
