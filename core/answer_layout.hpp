#pragma once

#include <array>

namespace zarvella {

// A place of an answer button in the coordinates of the answer group.
struct Slot {
  double x;
  double y;
};

inline constexpr Slot kUpperLeft{801.3, 651.9};
inline constexpr Slot kUpperRight{1090.4, 651.9};
inline constexpr Slot kLowerLeft{791.5, 705.8};
inline constexpr Slot kLowerRight{1100.2, 705.8};

// The slots of one answer layout, for the three wrong buttons and then the correct one.
struct AnswerPlaces {
  Slot wrong1;
  Slot wrong2;
  Slot wrong3;
  Slot correct;
};

// The four layouts, by layout number 0 to 3.
inline constexpr std::array<AnswerPlaces, 4> kAnswerLayouts = {{
    {kLowerRight, kUpperRight, kLowerLeft, kUpperLeft},
    {kUpperLeft, kLowerRight, kLowerLeft, kUpperRight},
    {kUpperLeft, kUpperRight, kLowerRight, kLowerLeft},
    {kUpperLeft, kUpperRight, kLowerLeft, kLowerRight},
}};

}  // namespace zarvella
