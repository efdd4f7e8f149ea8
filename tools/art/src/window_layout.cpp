/*
 * Works out where the side glass begins and ends along the car and where pillars divide it. The
 * two ends come first, since pillars stand at shares of the span between them.
 */
#include <algorithm>
#include <vector>

#include "car_parts.hpp"

namespace zarvella::art {

namespace {

// Shares of the glass length (from the front) where the pillars stand.
std::vector<double> pillar_shares(int panes, int doors)
{
    switch (panes) {
    case 2: return {doors >= 4 ? 0.5 : 0.64};
    case 3: return doors >= 4 ? std::vector<double>{0.37, 0.72} : std::vector<double>{0.55, 0.8};
    case 4: return {0.27, 0.52, 0.76};
    case 5: return {0.2, 0.4, 0.6, 0.8};
    default: return {};
    }
}

}  // namespace

WindowLayout window_layout(const CarContext& c)
{
    const CarGeometry& g = c.g;
    WindowLayout layout;
    layout.front = g.windscreen_x(g.beltFront);
    if (g.open) {
        layout.rear = g.deck.x;
        return layout;
    }
    // The rear end stays at least 0.2 behind the front, so the span is positive. With front 3.0
    // and rear 1.0, a share of 0.5 puts a pillar at 2.0.
    layout.rear = std::min(std::max(g.rear_line_x(g.beltRear), 0.04) + c.recipe.body.cPillar, layout.front - 0.2);
    const double span = layout.front - layout.rear;
    for (double share : pillar_shares(c.recipe.body.sideWindows, c.recipe.body.doors)) {
        layout.pillars.push_back(layout.front - span * share);
    }
    return layout;
}

}  // namespace zarvella::art
