#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scores/clock.hpp"
#include "scores/rate_limiter.hpp"
#include "scores/request.hpp"
#include "scores/store.hpp"
#include "scores/token.hpp"

namespace zarvella::scores {

// A request as the HTTP layer hands it over: the method, the path, the query's parameters, the
// body and the client's address.
struct ApiRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string body;
  std::string address;
};

struct ApiResponse {
  int status = 200;
  nlohmann::json body;
  std::int64_t retryAfterSeconds = 0;  // set with 429
};

// How often a client may come: per address over all requests, per player over submissions,
// per address over registrations. A rate of 0 switches a limit off.
struct Limits {
  double addressPerSecond = 50;
  double addressBurst = 500;
  double playerPerSecond = 10;
  double playerBurst = 100;
  double registrationsPerSecond = 0.2;
  double registrationBurst = 20;
};

// The service's HTTP API over a store, apart from any HTTP library: the routes, the checks of
// every field and token, the limits, and the JSON of the answers.
class Api {
 public:
  Api(ScoreStore& store, const Signer& signer, const Clock& clock, std::vector<Board> boards,
      Limits limits);

  ApiResponse handle(const ApiRequest& request);

 private:
  ApiResponse route(const ApiRequest& request);
  ApiResponse registerPlayer(const ApiRequest& request);
  ApiResponse submit(const ApiRequest& request);
  ApiResponse boards() const;
  ApiResponse top(const std::string& board, const ApiRequest& request);
  ApiResponse standing(const std::string& board, const std::string& player,
                       const ApiRequest& request);
  const Board* findBoard(const std::string& name) const;
  nlohmann::json entryJson(const Entry& entry) const;
  nlohmann::json viewJson(const std::string& board, Period period, std::int64_t week) const;

  // Says why the boards are unavailable on the error stream, at most once every few seconds
  // for a repeated reason: a database that is down fails every request.
  void reportStoreError(const std::string& why);

  ScoreStore& store_;
  const Signer& signer_;
  const Clock& clock_;
  std::vector<Board> boards_;
  RateLimiter perAddress_;
  RateLimiter perPlayer_;
  RateLimiter registrations_;
  std::mutex reportMutex_;
  std::string lastReport_;
  std::int64_t lastReportMs_ = 0;
  long unreported_ = 0;
};

// The answer to a request that was not served.
ApiResponse problemResponse(const Problem& problem);

}  // namespace zarvella::scores
