#pragma once

#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/temp_folder.hpp"

namespace zarvella::scores::testing {

// Whether a port of 127.0.0.1 can be bound at this instant; port 0 asks the system for any.
inline int bindable(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int found = -1;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    socklen_t size = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    found = ntohs(address.sin_port);
  }
  ::close(s);
  return found;
}

// A free port of 127.0.0.1 at this instant, as the system hands one out.
inline int freePort() {
  return bindable(0);
}

// A free port below the range the system hands out for outgoing connections and port 0, for a
// server that must find its port free again after each restart.
inline int freeFixedPort(unsigned seed) {
  for (unsigned i = 0; i < 1000; ++i) {
    const int port = 20000 + int((seed + i * 7919u) % 12000u);
    if (bindable(port) == port) return port;
  }
  return freePort();
}

// A redis-server of the test's own on 127.0.0.1, a free port and a scratch folder, with the
// settings the service asks for (every write in the append-only file, synced before the reply).
class RedisServer {
 public:
  RedisServer() {
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) start(freePort());
    if (pid_ <= 0) throw std::runtime_error("redis-server did not start (is it installed?)");
  }
  ~RedisServer() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // SIGKILL, then a new server on the same port and folder, which reads the append-only file
  // back before it answers.
  void killAndRestart() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int attempt = 0; attempt < 50 && pid_ <= 0; ++attempt) start(port_);
    if (pid_ <= 0) throw std::runtime_error("redis-server did not start again");
  }

 private:
  void start(int port) {
    const std::string portText = std::to_string(port);
    std::vector<std::string> args{"redis-server",
                                  "--bind",
                                  "127.0.0.1",
                                  "--port",
                                  portText,
                                  "--dir",
                                  folder_.path().string(),
                                  "--appendonly",
                                  "yes",
                                  "--appendfsync",
                                  "always",
                                  "--save",
                                  "",
                                  "--logfile",
                                  (folder_.path() / "redis.log").string()};
    // Made before the fork: the child of a process with threads may not allocate.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    for (int i = 0; i < 250; ++i) {
      if (::waitpid(pid, nullptr, WNOHANG) == pid) return;  // failed: the port was taken
      if (answers(port)) {
        pid_ = pid;
        port_ = port;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }

  static bool answers(int port) {
    redisContext* context = redisConnect("127.0.0.1", port);
    bool ok = false;
    if (context && !context->err) {
      auto* reply = static_cast<redisReply*>(redisCommand(context, "PING"));
      ok = reply && reply->type == REDIS_REPLY_STATUS;
      if (reply) freeReplyObject(reply);
    }
    if (context) redisFree(context);
    return ok;
  }

  zarvella::testing::TempFolder folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace zarvella::scores::testing
