/*
 * Loads a text once, at construction, from the newer intact slot, and from then on only writes.
 * Each write syncs the one before, then frames the text under the next generation for the slot
 * with the older record. The folder is created and opened at the first write.
 */
#include "platform/slot_text.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/record_frame.hpp"

namespace zarvella {

SlotText::SlotText(std::filesystem::path path, std::string what, std::string fallback,
                   bool ownerOnly)
    : file_(std::move(path), SlotWrites::MappedAndSync, ownerOnly),
      folder_(file_.path().parent_path()) {
  SlotFile::Contents contents = file_.read();
  if (contents.newest) {
    generation_ = contents.newest->generation;
    read_ = std::move(contents.newest->payload);
    return;
  }
  if (!contents.exists) return;
  // Neither slot intact: keep the file for whoever wants to look, and say so.
  std::string name = file_.path().filename().string();
  std::string aside;
  std::error_code error;
  // Finds the first free number: with .damaged-1 taken, the file becomes .damaged-2.
  for (int number = 1; aside.empty() || std::filesystem::exists(aside, error); ++number) {
    aside = file_.path().string() + ".damaged-" + std::to_string(number);
  }
  file_.forget();
  bool moved = ::rename(file_.path().c_str(), aside.c_str()) == 0;
  // If the move failed, later writes do nothing, which keeps the damaged file as it is.
  writable_ = moved;
  notice_ = name + ": no intact copy of " + what + " (" +
            (contents.error.empty() ? "both slots damaged" : contents.error) + "); " +
            (moved ? "kept aside as " + std::filesystem::path(aside).filename().string() + "; " +
                         fallback
                   : "left in place; " + what + " are kept in memory only");
}

SlotText::~SlotText() {
  syncWritten();
  if (folderFd_ >= 0) ::close(folderFd_);
}

bool SlotText::openFolder() {
  if (folderFd_ >= 0) return true;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return folderFd_ >= 0;
}

void SlotText::write(const std::string& text) {
  // The slot about to be written may be the only copy on the disk until the other is synced.
  syncWritten();
  if (!writable_ || !openFolder()) return;
  buildFrame(generation_ + 1, text, frame_);
  if (!file_.write(frame_, generation_ + 1, folderFd_)) return;
  // Raised only after a successful write, so a failed one's number is used again.
  generation_ += 1;
  unsynced_ = true;
}

void SlotText::syncWritten() {
  // A failed sync leaves the flag set, so the next call tries again.
  if (unsynced_) unsynced_ = !file_.sync();
}

}  // namespace zarvella
