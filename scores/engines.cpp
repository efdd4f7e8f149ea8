/*
 * Picks the score store by the engine option and describes its location. Both functions treat
 * every engine other than "redis" as SQLite, so a new engine needs a branch in each to keep them
 * in step.
 */
#include "scores/engines.hpp"

#include "scores/redis_store.hpp"
#include "scores/sqlite_store.hpp"

namespace zarvella::scores {

std::unique_ptr<ScoreStore> openStore(const Options& options) {
  if (options.engine == "redis")
    return std::make_unique<RedisStore>(options.redis, options.redisSplitSlots);
  return std::make_unique<SqliteStore>(options.database, options.fullSync);
}

std::string storeLocation(const Options& options) {
  if (options.engine == "redis")
    return "Redis at " + options.redis + (options.redisSplitSlots ? ", keys split by slot" : "");
  return "SQLite file " + options.database + (options.fullSync ? "" : ", synchronous=NORMAL");
}

}  // namespace zarvella::scores
