/*
 * Builds a whole game on the headless platform for each test and gives access to its trace and
 * saved record. Calling startGame again stands for quitting and starting anew: game and platform
 * are rebuilt while the data folder stays, so the new game finds what the old one saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/content.hpp"
#include "core/game_root.hpp"
#include "platform/headless/headless_platform.hpp"
#include "temp_folder.hpp"

namespace zarvella::testing {

// The game on the headless platform with the shipped content and a fresh data folder.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { startGame(); }

  void startGame() {
    // The old game goes before the platform it was built on is replaced below.
    game_.reset();
    HeadlessOptions options;
    options.contentFolder = ZARVELLA_CONTENT_DIR;
    options.dataFolder = data_.path();
    headless_ = std::make_unique<HeadlessPlatform>(options);
    Expected<GameContent> content = loadContent(headless_->platform().content);
    ASSERT_TRUE(content.ok()) << content.error();
    game_ = std::make_unique<GameRoot>(headless_->platform(), std::move(*content));
    headless_->attach(*game_);
    game_->start();
  }

  // The trace lines with this text, in order.
  size_t count(const std::string& text) const {
    const auto& trace = headless_->trace();
    return std::count_if(trace.begin(), trace.end(),
                         [&](const TraceLine& line) { return line.text == text; });
  }

  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    for (const TraceLine& line : headless_->trace()) {
      // Finding the prefix at position 0 means the line starts with it; substr(4) then cuts off
      // "log ".
      if (line.text.rfind("log ", 0) == 0) lines.push_back(line.text.substr(4));
    }
    return lines;
  }

  // A reference to the live record, so a test can change it in place and then save it.
  StoreRecord& storeRecord() { return game_->progressStore()->record(); }

  // Members are destroyed in reverse order: the game first, then its platform, and the folder
  // last.
  TempFolder data_;
  std::unique_ptr<HeadlessPlatform> headless_;
  std::unique_ptr<GameRoot> game_;
};

}  // namespace zarvella::testing
