#pragma once

#include "seam/platform.hpp"

namespace zarvella {

// The keys the page reports, by these numbers. The page's keydown handler (site/page.js, its
// table of keys) turns the browser's keys into them, as the desktop maps its own: 1 to 4 the
// answers, H the hint, Enter and Space press, Tab and Shift+Tab move the focus in reading order,
// the arrows to the nearest control their way. Escape and the phone's back gesture or button
// (through the page's history) are the back key; every other key is just a key.
enum class PageKey {
  Other = 0,
  Back = 1,
  Answer1 = 2,
  Answer2 = 3,
  Answer3 = 4,
  Answer4 = 5,
  Hint = 6,
  Press = 7,
  FocusNext = 8,
  FocusPrevious = 9,
  FocusUp = 10,
  FocusDown = 11,
  FocusLeft = 12,
  FocusRight = 13,
};

inline Key keyFromPage(int code) {
  switch (PageKey(code)) {
    case PageKey::Back:
      return Key::Back;
    case PageKey::Answer1:
      return Key::Answer1;
    case PageKey::Answer2:
      return Key::Answer2;
    case PageKey::Answer3:
      return Key::Answer3;
    case PageKey::Answer4:
      return Key::Answer4;
    case PageKey::Hint:
      return Key::Hint;
    case PageKey::Press:
      return Key::Press;
    case PageKey::FocusNext:
      return Key::FocusNext;
    case PageKey::FocusPrevious:
      return Key::FocusPrevious;
    case PageKey::FocusUp:
      return Key::FocusUp;
    case PageKey::FocusDown:
      return Key::FocusDown;
    case PageKey::FocusLeft:
      return Key::FocusLeft;
    case PageKey::FocusRight:
      return Key::FocusRight;
    case PageKey::Other:
      break;
  }
  return Key::Other;
}

}  // namespace zarvella
