/*
 * Carries score requests over HTTP on two worker threads, so that send() and answers() do not wait
 * on the network. send() puts a request in one of two queues; each worker takes from its own
 * queue, performs the request without holding the lock and adds the outcome to one shared list,
 * which answers() empties. One mutex guards the queues, that list and the stopping flag.
 */
#include "platform/score_http.hpp"

#include <httplib.h>

#include <cstdlib>

namespace zarvella {

HttpScoreLink::HttpScoreLink(const std::string& address) {
  for (Lane* lane : {&sends_, &reads_}) {
    lane->client = std::make_unique<httplib::Client>(address);
    lane->client->set_keep_alive(true);
    lane->client->set_tcp_nodelay(true);
    lane->client->set_connection_timeout(3, 0);
    lane->client->set_read_timeout(10, 0);
    lane->client->set_write_timeout(10, 0);
  }
  // Started only once both clients exist, because work() dereferences its lane's client at once.
  sends_.worker = std::thread([this] { work(sends_); });
  reads_.worker = std::thread([this] { work(reads_); });
}

HttpScoreLink::~HttpScoreLink() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // A request on its way is cut short: the game's end never waits on the network, and the
  // submission stays in the outbox for the next start.
  sends_.client->stop();
  reads_.client->stop();
  wake_.notify_all();
  sends_.worker.join();
  reads_.worker.join();
}

void HttpScoreLink::send(ScoreRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    (request.read ? reads_ : sends_).queue.push_back(std::move(request));
  }
  // Both workers wait on the same condition: waking just one could wake the wrong lane's and leave
  // this request lying.
  wake_.notify_all();
}

std::vector<ScoreAnswer> HttpScoreLink::answers() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<ScoreAnswer> out;
  out.swap(answered_);
  return out;
}

void HttpScoreLink::work(Lane& lane) {
  httplib::Client& client = *lane.client;
  while (true) {
    ScoreRequest request;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !lane.queue.empty(); });
      // Checked before the queue, so requests still queued at the end are dropped unsent.
      if (stopping_) return;
      request = std::move(lane.queue.front());
      lane.queue.pop_front();
    }
    ScoreAnswer answer{request.id, 0, "", 0};
    httplib::Result result = request.method == "POST"
                                 ? client.Post(request.path, request.body, "application/json")
                                 : client.Get(request.path);
    if (result) {
      answer.status = result->status;
      answer.body = result->body;
      // A missing header reads as 0, and so does one that holds a date instead of seconds.
      answer.retryAfterSeconds = std::atof(result->get_header_value("Retry-After").c_str());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    answered_.push_back(std::move(answer));
  }
}

}  // namespace zarvella
