/*
 * Passes records from the caller's thread to one worker through a single slot, pending_ with
 * pendingGeneration_, guarded by mutex_. The same condition variable wakes the worker for new work
 * and the waiters when a write has ended. Generation 0 marks the slot empty, so a record needs a
 * non-zero one.
 */
#include "platform/checkpoint_writer.hpp"

namespace zarvella {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

CheckpointWriter::~CheckpointWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CheckpointWriter::handOver(std::string_view frame, uint64_t generation) {
  if (!kThreads) {
    write_(frame, generation);
    if (written_) written_(generation);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    pending_.assign(frame);
    pendingGeneration_ = generation;
  }
  changed_.notify_all();
}

void CheckpointWriter::waitUntilWritten() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pendingGeneration_ == 0 && !busy_; });
}

void CheckpointWriter::setWrittenObserver(std::function<void(uint64_t)> observer) {
  std::lock_guard lock(mutex_);
  written_ = std::move(observer);
}

void CheckpointWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pendingGeneration_ != 0 || stopping_; });
    if (pendingGeneration_ == 0) return;  // stopping, with nothing left to write
    // Swapping reuses both buffers and leaves writing_ to this thread, so handOver can fill
    // pending_ while the write runs unlocked.
    std::swap(pending_, writing_);
    uint64_t generation = pendingGeneration_;
    pendingGeneration_ = 0;
    busy_ = true;
    lock.unlock();
    write_(writing_, generation);
    lock.lock();
    // The observer runs under mutex_, so it must not call back into this object.
    if (written_) written_(generation);
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace zarvella
