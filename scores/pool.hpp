#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zarvella::scores {

// Connections shared by the request threads: each request borrows one for its whole run and
// gives it back; a new one is made when all are out. A connection that failed is dropped.
template <typename Connection>
class Pool {
 public:
  using Make = std::function<std::unique_ptr<Connection>()>;

  explicit Pool(Make make) : make_(std::move(make)) {}

  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() {
      if (connection_ && !broken_) pool_.giveBack(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }
    // The connection is not given back: its state is unknown after a failure.
    void drop() { broken_ = true; }

   private:
    Pool& pool_;
    std::unique_ptr<Connection> connection_;
    bool broken_ = false;
  };

  Lease borrow() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
      }
    }
    return Lease(*this, make_());
  }

 private:
  void giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }

  Make make_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace zarvella::scores
