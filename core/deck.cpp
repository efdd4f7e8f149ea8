/*
 * Shuffles a deck of numbers, draws from it, and turns random draws in [0, 1) into indexes and
 * whole numbers; the random source stays with the caller.
 */
#include "core/deck.hpp"

#include <cmath>
#include <numeric>
#include <utility>

namespace zarvella {

size_t indexForDraw(double r, size_t size) {
  if (size == 0) return 0;
  double scaled = std::floor(r * static_cast<double>(size));
  // Written as a negation so that a NaN, which fails the comparison, also gives index 0.
  if (!(scaled >= 0)) return 0;
  size_t index = static_cast<size_t>(std::min(scaled, static_cast<double>(size - 1)));
  return index;
}

void shuffleDeck(NumberList& deck, const std::function<double()>& draw,
                 const std::function<void()>& afterExchange) {
  size_t n = deck.size();
  while (n != 0) {
    size_t j = indexForDraw(draw(), n);
    --n;
    std::swap(deck[n], deck[j]);
    afterExchange();
  }
}

int32_t drawFromDeck(NumberList& deck, double r) {
  if (deck.empty()) return 0;
  size_t index = indexForDraw(r, deck.size());
  int32_t drawn = deck[index];
  deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(index));
  return drawn;
}

int32_t randBetween(int32_t low, int32_t high, double r) {
  // From 0 to 3, r = 0.5 gives 1.5 and returns 2. high becomes a double before the subtraction, so
  // the difference cannot overflow an int32_t.
  double value = r * (static_cast<double>(high) - low) + low;
  return static_cast<int32_t>(std::floor(value + 0.5));
}

NumberList freshDeck() {
  NumberList deck(200);
  std::iota(deck.begin(), deck.end(), 1);
  return deck;
}

}  // namespace zarvella
