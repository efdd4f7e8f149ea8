#include "platform/data_folder_lock.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zarvella {

namespace {

// A write lock over the whole file. A POSIX record lock belongs to the process: no child
// inherits it and the system releases it when the process ends, however it ends.
struct flock wholeFile() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::path path = folder / kFileName;
  // Close-on-exec keeps the file out of the address opener's children.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    problem_ = path.string() + ": " + std::strerror(errno);
    return;
  }
  // Twice: a game that quits between the refusal and the question of who holds it frees it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct flock lock = wholeFile();
    if (::fcntl(fd_, F_SETLK, &lock) == 0) {
      state_ = State::Held;
      return;
    }
    if (errno != EACCES && errno != EAGAIN) {
      state_ = State::Unlocked;
      problem_ = path.string() + ": " + std::strerror(errno);
      break;
    }
    state_ = State::Busy;
    struct flock holder = wholeFile();
    if (::fcntl(fd_, F_GETLK, &holder) != 0) break;
    if (holder.l_type != F_UNLCK) {
      holder_ = holder.l_pid;
      break;
    }
  }
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zarvella
