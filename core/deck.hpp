#pragma once

#include <cstdint>
#include <functional>

#include "seam/store_record.hpp"

namespace zarvella {

// The index floor(r * size) for a draw r in [0, 1), kept inside the list even where the product of
// a draw just below 1 rounds up to the size.
size_t indexForDraw(double r, size_t size);

// The Fisher–Yates shuffle: each position from the last down to 0 is exchanged with one drawn
// among 0 to itself; afterExchange runs after every exchange (the game saves there).
void shuffleDeck(NumberList& deck, const std::function<double()>& draw,
                 const std::function<void()>& afterExchange);

// Takes the entry at floor(r * size) out of the deck and returns it; 0 from an empty deck.
int32_t drawFromDeck(NumberList& deck, double r);

// r * (high - low) + low, rounded to the nearest whole number with a half rounding up.
int32_t randBetween(int32_t low, int32_t high, double r);

// A new deck 1, 2, ..., 200.
NumberList freshDeck();

}  // namespace zarvella
