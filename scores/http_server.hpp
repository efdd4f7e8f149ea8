#pragma once

#include <httplib.h>

#include <cstddef>
#include <string>

#include "scores/api.hpp"

namespace zarvella::scores {

// The API on cpp-httplib: a pool of request threads with keep-alive connections, bodies
// limited in size, and CORS open to any page, since a token (never a cookie) proves who
// submits.
class HttpServer {
 public:
  static constexpr std::size_t kLargestBody = 4096;

  HttpServer(Api& api, int threads);

  // Binds the address (port 0: any free one); returns the port, or -1 when it cannot.
  int bind(const std::string& host, int port);
  // Serves until stop() is called from another thread.
  void run();
  // Ends run(); a stop that comes before run() has started its loop does nothing.
  void stop();
  bool running() const { return server_.is_running(); }

 private:
  void serve(const httplib::Request& in, httplib::Response& out);

  // The library listens with a backlog of 5 connections, built into Debian's copy: a burst of
  // new clients then waits for a retried handshake. Listening again takes the system's own.
  class Server : public httplib::Server {
   public:
    void widenBacklog();
  };

  Api& api_;
  Server server_;
};

}  // namespace zarvella::scores
