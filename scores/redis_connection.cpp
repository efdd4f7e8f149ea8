/*
 * Talks to Redis through one hiredis context and turns failures into StoreError. append queues a
 * command and read takes the next reply, strictly in order, so each append needs its own read
 * before the connection serves another call. After a connection failure the context cannot be used
 * again.
 */
#include "scores/redis_connection.hpp"

#include <sys/time.h>

#include "scores/store.hpp"

namespace zarvella::scores {

namespace {

std::string errorOf(redisContext* context) {
  return context ? std::string(context->errstr) : std::string("out of memory");
}

}  // namespace

RedisConnection::RedisConnection(const std::string& host, int port) {
  const timeval connectTimeout{1, 0};
  context_ = redisConnectWithTimeout(host.c_str(), port, connectTimeout);
  if (!context_ || context_->err) {
    // Copied before redisFree, as the text lives in the context. The context is freed by hand
    // because no destructor runs when a constructor throws.
    const std::string why = errorOf(context_);
    redisFree(context_);
    context_ = nullptr;
    throw StoreError("Redis: connecting to " + host + ":" + std::to_string(port) + ": " + why);
  }
  const timeval commandTimeout{5, 0};
  redisSetTimeout(context_, commandTimeout);
}

RedisConnection::~RedisConnection() {
  if (context_) redisFree(context_);
}

void RedisConnection::append(const std::vector<std::string>& args) {
  std::vector<const char*> pointers;
  std::vector<size_t> sizes;
  for (const std::string& arg : args) {
    pointers.push_back(arg.data());
    sizes.push_back(arg.size());
  }
  // Only fills the output buffer; the bytes go out when read asks for a reply. Lengths are passed
  // along, so an argument may hold zero bytes.
  if (redisAppendCommandArgv(context_, int(args.size()), pointers.data(), sizes.data()) != REDIS_OK)
    throw StoreError("Redis: " + errorOf(context_));
}

Reply RedisConnection::read() {
  void* raw = nullptr;
  if (redisGetReply(context_, &raw) != REDIS_OK || !raw)
    throw StoreError("Redis: " + errorOf(context_));
  return Reply(static_cast<redisReply*>(raw));
}

Reply RedisConnection::command(const std::vector<std::string>& args) {
  append(args);
  Reply reply = read();
  if (reply->type == REDIS_REPLY_ERROR)
    throw StoreError("Redis: " + std::string(reply->str, reply->len));
  return reply;
}

std::vector<Reply> RedisConnection::pipeline(
    const std::vector<std::vector<std::string>>& commands) {
  for (const auto& args : commands) append(args);
  std::vector<Reply> replies;
  for (std::size_t i = 0; i < commands.size(); ++i) replies.push_back(read());
  // Errors are looked at only after the replies are all read, so that none is left for a later
  // command. Commands that succeeded keep their effect.
  for (const Reply& reply : replies)
    if (reply->type == REDIS_REPLY_ERROR)
      throw StoreError("Redis: " + std::string(reply->str, reply->len));
  return replies;
}

Reply RedisConnection::script(const std::string& source, const std::vector<std::string>& keys,
                              const std::vector<std::string>& args) {
  auto call = [&](const std::string& verb, const std::string& body) {
    std::vector<std::string> command{verb, body, std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    append(command);
    return read();
  };
  // The entry stays empty if loading throws, so the next call loads again.
  std::string& digest = digests_[source];
  if (digest.empty()) {
    Reply loaded = command({"SCRIPT", "LOAD", source});
    digest.assign(loaded->str, loaded->len);
  }
  Reply reply = call("EVALSHA", digest);
  // NOSCRIPT means nothing ran, so sending the source cannot count twice; EVAL also puts the
  // script back in the cache for the next EVALSHA.
  if (reply->type == REDIS_REPLY_ERROR &&
      std::string(reply->str, reply->len).starts_with("NOSCRIPT"))
    reply = call("EVAL", source);
  if (reply->type == REDIS_REPLY_ERROR)
    throw StoreError("Redis: " + std::string(reply->str, reply->len));
  return reply;
}

}  // namespace zarvella::scores
