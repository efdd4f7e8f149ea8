#pragma once

#include <string>
#include <vector>

namespace zarvella {

// What a notice window says: a title (also the window's name) and a few lines under it.
struct Notice {
  std::string title;
  std::vector<std::string> lines;
  int seconds = 8;  // it closes by itself after this long
};

// Shows a small window with the notice until any key, a click or its close button, or until its
// time is up, so that it never waits for a player who is not there. False when no window can be
// opened (no display); the caller has then said it elsewhere.
bool showNotice(const Notice& notice);

}  // namespace zarvella
