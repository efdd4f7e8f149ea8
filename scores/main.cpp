// zarvella-scores: the score service. Its options are in --help.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "scores/engines.hpp"
#include "scores/http_server.hpp"
#include "scores/options.hpp"
#include "scores/redis_store.hpp"
#include "scores/secret.hpp"

using namespace zarvella::scores;

int main(int argc, char** argv) {
  Options defaults;
  defaults.streakBoard = ZARVELLA_STREAK_LEADERBOARD_ID;
  defaults.scoreBoard = ZARVELLA_SCORE_LEADERBOARD_ID;
  auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc), defaults);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "zarvella-scores: " << *error << "\n";
    return 2;
  }
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    std::cout << helpText();
    return 0;
  }
  auto secret = loadSecret(options.secretFile);
  if (secret.index() == 1) {
    std::cerr << "zarvella-scores: " << std::get<1>(secret) << "\n";
    return 2;
  }

  // Every thread made from here on leaves SIGTERM and SIGINT to the one that waits for them.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<ScoreStore> store;
  try {
    store = openStore(options);
  } catch (const StoreError& e) {
    std::cerr << "zarvella-scores: " << e.what() << "\n";
    return 1;
  }
  if (options.engine == "redis")
    if (const std::string warning = durabilityWarning(options.redis); !warning.empty())
      std::cerr << "zarvella-scores: warning: " << warning << "\n";
  const Signer signer(std::get<0>(secret));
  const SystemClock clock;
  Api api(*store, signer, clock,
          {{options.streakBoard, BoardKind::streak}, {options.scoreBoard, BoardKind::total}},
          options.limits);
  HttpServer server(api, options.threads);
  const int port = server.bind(options.listen, options.port);
  if (port < 0) {
    std::cerr << "zarvella-scores: cannot listen on " << options.listen << ":" << options.port
              << "\n";
    return 1;
  }
  std::atomic<bool> served = false;
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    // A stop is lost while the server has not yet started its loop: ask until it ended.
    while (!served) {
      server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  std::cout << "zarvella-scores: listening on http://" << options.listen << ":" << port << " ("
            << storeLocation(options) << "; boards " << options.streakBoard << ", "
            << options.scoreBoard << ")" << std::endl;
  server.run();
  served = true;
  // When serving ended by itself, the waiter still waits: wake it.
  kill(getpid(), SIGTERM);
  waiter.join();
  store.reset();
  std::cout << "zarvella-scores: stopped" << std::endl;
  return 0;
}
