#pragma once

#include <hiredis/hiredis.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zarvella::scores {

struct ReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// One connection to Redis; a failure of the connection or an error reply is a StoreError.
class RedisConnection {
 public:
  RedisConnection(const std::string& host, int port);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  Reply command(const std::vector<std::string>& args);
  // Sends all the commands at once and reads their replies in order.
  std::vector<Reply> pipeline(const std::vector<std::vector<std::string>>& commands);
  // Runs the script by its digest, loading it first where Redis does not hold it (a restart
  // empties its script cache).
  Reply script(const std::string& source, const std::vector<std::string>& keys,
               const std::vector<std::string>& args);

 private:
  void append(const std::vector<std::string>& args);
  Reply read();

  redisContext* context_ = nullptr;
  std::map<std::string, std::string> digests_;  // by script source
};

}  // namespace zarvella::scores
