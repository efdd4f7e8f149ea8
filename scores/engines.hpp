#pragma once

#include <memory>

#include "scores/options.hpp"
#include "scores/store.hpp"

namespace zarvella::scores {

// The store the options name, opened; a StoreError says why it cannot be.
std::unique_ptr<ScoreStore> openStore(const Options& options);

// Where the store keeps the boards, in words for the start-up line.
std::string storeLocation(const Options& options);

}  // namespace zarvella::scores
