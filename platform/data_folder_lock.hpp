#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace zarvella {

// One running game per saved progress: an advisory lock on a file in the data folder, held for
// as long as this object lives. The system drops it when the process ends in any way, so a lock
// file left behind by a killed game never stands in the way of the next start.
class DataFolderLock {
 public:
  enum class State {
    Held,      // this game holds the folder
    Busy,      // another game holds it
    Unlocked,  // the folder cannot be locked here (unwritable, no locking); nothing holds it
  };

  // Takes the lock at once or not at all; it never waits for another game.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // Busy: the process that holds the folder, 0 where the system does not tell it.
  pid_t holder() const { return holder_; }
  // Unlocked: why, in a few words naming the file.
  const std::string& problem() const { return problem_; }

  static constexpr const char* kFileName = "zarvella.lock";

 private:
  State state_ = State::Unlocked;
  pid_t holder_ = 0;
  std::string problem_;
  int fd_ = -1;
};

}  // namespace zarvella
