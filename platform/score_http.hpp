#pragma once

#include <condition_variable>
#include <memory>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/score_client.hpp"

namespace httplib {
class Client;
}

namespace zarvella {

// The desktop's way to the score service: two worker threads, one for the submissions (in
// order) and one for the boards' reads, each with its own kept-alive connection, so that a
// frame never waits on the network.
class HttpScoreLink final : public ScoreLink {
 public:
  // address: "http://host:port" or "https://host".
  explicit HttpScoreLink(const std::string& address);
  ~HttpScoreLink();
  HttpScoreLink(const HttpScoreLink&) = delete;
  HttpScoreLink& operator=(const HttpScoreLink&) = delete;

  void send(ScoreRequest request) override;
  std::vector<ScoreAnswer> answers() override;

 private:
  struct Lane {
    std::deque<ScoreRequest> queue;
    std::unique_ptr<httplib::Client> client;
    std::thread worker;
  };
  void work(Lane& lane);

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  Lane sends_, reads_;
  std::vector<ScoreAnswer> answered_;
};

}  // namespace zarvella
