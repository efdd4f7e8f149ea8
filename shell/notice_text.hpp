#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seam/platform.hpp"

namespace zarvella {

// What the title's notice tells the player: the saved game's and the leaderboards' troubles, as
// their stores' debug lines report them.
struct NoticeFacts {
  std::vector<std::string> savesKeptAs;   // the files the damaged saved game was kept aside as
  bool savesInMemory = false;             // progress cannot be kept at all
  std::vector<std::string> boardsKeptAs;  // the files the damaged leaderboards were kept as
  bool boardsInMemory = false;            // the leaderboards cannot be kept

  bool empty() const {
    return savesKeptAs.empty() && !savesInMemory && boardsKeptAs.empty() && !boardsInMemory;
  }
  // Takes in one line of the progress store, or of the saved leaderboards.
  void noteSavesLine(std::string_view line);
  void noteBoardsLine(std::string_view line);
};

// The notice in the player's terms: each file kept aside by its name, in the game's data folder;
// in a browser, the saved game in this browser, with no files or folders.
std::string noticeText(const NoticeFacts& facts, SavedGameHome home);

}  // namespace zarvella
