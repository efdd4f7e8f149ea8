#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zarvella {

// Writes a store's checkpoints on a thread of its own, so that their sync (a tenth of a
// millisecond or more on a phone's or a laptop's disk) is not in the frame of a correct answer.
// One at a time, each waiting for the one before to be synced; a record handed over while one is
// being written waits, and a newer one replaces it. Where there are no threads (the browser),
// each is written at once.
class CheckpointWriter {
 public:
  // WRITE puts one framed record into the durable file and syncs it; it runs on the writer's
  // thread only, one call at a time.
  using Write = std::function<void(std::string_view frame, uint64_t generation)>;
  explicit CheckpointWriter(Write write) : write_(std::move(write)) {}
  // Writes what was handed over, then stops.
  ~CheckpointWriter();
  CheckpointWriter(const CheckpointWriter&) = delete;
  CheckpointWriter& operator=(const CheckpointWriter&) = delete;

  void handOver(std::string_view frame, uint64_t generation);
  // Returns once everything handed over is written and synced.
  void waitUntilWritten();
  // Told on the writer's thread after each write, with its generation, before the next begins.
  void setWrittenObserver(std::function<void(uint64_t)> observer);

 private:
  void run();

  Write write_;
  std::function<void(uint64_t)> written_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  std::string pending_;
  std::string writing_;
  uint64_t pendingGeneration_ = 0;  // 0: nothing waits
  bool busy_ = false;
  bool stopping_ = false;
};

}  // namespace zarvella
