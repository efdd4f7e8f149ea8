/*
 * Puts the Api behind cpp-httplib: each routed request is copied into an ApiRequest, and the
 * ApiResponse goes back as JSON. bind() must succeed before run(), which then serves on that
 * socket until stop(). Failures the library meets by itself are given the same JSON shape.
 */
#include "scores/http_server.hpp"

#include <sys/socket.h>

namespace zarvella::scores {

namespace {

void write(const ApiResponse& response, httplib::Response& out) {
  out.status = response.status;
  if (response.retryAfterSeconds > 0)
    out.set_header("Retry-After", std::to_string(response.retryAfterSeconds));
  // With the replace handler, invalid UTF-8, such as bytes echoed from a request's path, becomes a
  // replacement character; by default dump() would throw.
  out.set_content(
      response.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
      "application/json");
}

}  // namespace

HttpServer::HttpServer(Api& api, int threads) : api_(api) {
  // The library takes ownership of the pool and deletes it when serving ends.
  server_.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
  server_.set_payload_max_length(kLargestBody);
  server_.set_keep_alive_max_count(10'000);
  // An idle kept-alive connection holds a request thread, and a stop waits for it.
  server_.set_keep_alive_timeout(2);
  server_.set_read_timeout(5);
  server_.set_write_timeout(5);
  server_.set_tcp_nodelay(true);
  server_.set_default_headers(
      {{"Access-Control-Allow-Origin", "*"}, {"Cache-Control", "no-store"}});
  auto handler = [this](const httplib::Request& in, httplib::Response& out) { serve(in, out); };
  // Methods the API does not serve are registered too, so they reach route() and get its 405 or
  // 404.
  server_.Get(".*", handler);
  server_.Post(".*", handler);
  server_.Put(".*", handler);
  server_.Delete(".*", handler);
  server_.Patch(".*", handler);
  // Preflight requests are answered here without the Api, so they spend no allowance.
  server_.Options(".*", [](const httplib::Request&, httplib::Response& out) {
    out.status = 204;
    out.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    out.set_header("Access-Control-Allow-Headers", "Content-Type");
    out.set_header("Access-Control-Max-Age", "86400");
  });
  // What the library answers by itself (a body too large, a request it cannot read) gets the
  // API's JSON shape too.
  server_.set_error_handler([](const httplib::Request&, httplib::Response& out) {
    // The library calls this for the API's own error answers as well; those already have a body
    // and must stay as they are.
    if (!out.body.empty()) return;
    Problem problem{out.status, "bad_request", "", "request: not understood"};
    if (out.status == 413) {
      problem.code = "body_too_large";
      problem.message = "body: larger than " + std::to_string(kLargestBody) + " bytes";
    }
    write(problemResponse(problem), out);
  });
  server_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
        write(problemResponse({500, "internal", "", "the service failed on this request"}), out);
      });
}

// A second listen() on a socket that already listens changes its backlog, so this has to follow a
// successful bind.
void HttpServer::Server::widenBacklog() {
  ::listen(svr_sock_, SOMAXCONN);
}

int HttpServer::bind(const std::string& host, int port) {
  const int bound =
      port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (bound > 0) server_.widenBacklog();
  return bound;
}

void HttpServer::run() {
  server_.listen_after_bind();
}

void HttpServer::stop() {
  server_.stop();
}

void HttpServer::serve(const httplib::Request& in, httplib::Response& out) {
  ApiRequest request{in.method, in.path, {}, in.body, in.remote_addr};
  // emplace keeps the first value of a repeated parameter: "limit=5&limit=9" reads as 5.
  for (const auto& [name, value] : in.params) request.query.emplace(name, value);
  write(api_.handle(request), out);
}

}  // namespace zarvella::scores
