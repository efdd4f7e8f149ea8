/*
 * Turns a recipe's measurements into the key points of the side profile and a closed outline of
 * rounded corners. make_geometry first works out the axles, heights and roof points, then three
 * helpers append corners in one continuous walk: up the tail, over the cabin, down the nose and
 * back along the floor. The member functions answer where the sloping lines lie at a given height
 * or position, using the same key points as the outline.
 */
#include "geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvella::art {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Gives the middle of a to b, pushed out at right angles by lift. From (0, 0) to (2, 0) with a
// lift of 0.1 the result is (1, 0.1). The tiny floor on the length means coinciding points return
// their own position instead of dividing by zero.
Corner lifted_midpoint(Point a, Point b, double lift, double radius)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::max(std::hypot(dx, dy), 1e-9);
    // Outward is to the left of the direction of travel (tail towards nose).
    return {(a.x + b.x) / 2.0 - dy / length * lift, (a.y + b.y) / 2.0 + dx / length * lift, radius};
}

void add_tail(CarGeometry& g, const CarRecipe& recipe, double rd)
{
    g.outline.push_back({0.05, g.rearBottom, 0.05 + 0.12 * rd});
    if (recipe.details.tailFins) {
        g.outline.push_back({-0.03, g.tailTop.y + 0.14, 0.03});
        // Without a boot deck.x is 0, so the 0.6 minimum still gives the fin some length.
        g.outline.push_back({std::max(0.6, g.deck.x * 0.85), g.tailTop.y + 0.01, 0.4});
    } else {
        g.outline.push_back({g.tailTop.x, g.tailTop.y, 0.05 + 0.45 * rd});
    }
}

void add_cabin(CarGeometry& g, const CarRecipe& recipe, double rd)
{
    const RoofLine line = recipe.body.roofLine;
    if (line == RoofLine::Notchback || line == RoofLine::Open) {
        g.outline.push_back({g.deck.x, g.deck.y + 0.015, 0.05 + 0.15 * rd});
    }
    if (line == RoofLine::Fastback) {
        g.outline.push_back(lifted_midpoint(g.tailTop, g.roofRear, 0.02 + 0.11 * rd, 1.2));
    }
    // An open car has no roof corners, so its outline runs straight from the deck to the cowl.
    if (line == RoofLine::Open) return;
    const double camber = 0.005 + 0.04 * rd;
    g.outline.push_back({g.roofRear.x, g.roofRear.y - camber, 0.08 + 0.85 * rd});
    // The roof's end corners sit camber below full height and this middle corner restores the
    // crown. A roof of 0.5 or less goes without it and stays slightly lower.
    if (g.roofFront.x - g.roofRear.x > 0.5) {
        g.outline.push_back({(g.roofRear.x + g.roofFront.x) / 2.0, g.height, 2.0});
    }
    g.outline.push_back({g.roofFront.x, g.roofFront.y - camber, 0.06 + 0.5 * rd});
}

void add_front_and_floor(CarGeometry& g, const CarRecipe& recipe, double rd)
{
    g.outline.push_back({g.cowl.x, g.cowl.y, 0.05 + 0.3 * rd});
    g.outline.push_back(lifted_midpoint(g.cowl, g.nose, 0.015 + 0.05 * rd, 1.5));
    g.outline.push_back({g.nose.x, g.nose.y, 0.04 + 0.45 * rd});
    g.outline.push_back({g.length - 0.05, g.frontBottom, 0.05 + 0.15 * rd});
    // Separate mudguards lift the body over each wheel and drop it to the sill between them. The
    // two sill corners keep their nose-to-tail order only while the wheelbase exceeds 1.8 wheel
    // radii.
    if (recipe.body.fenders == Fenders::Separate) {
        g.outline.push_back({g.frontAxle, g.frontBottom, 0.1});
        g.outline.push_back({g.frontAxle - g.wheelRadius * 0.9, g.sill, 0.05});
        g.outline.push_back({g.rearAxle + g.wheelRadius * 0.9, g.sill, 0.05});
        g.outline.push_back({g.rearAxle, g.rearBottom, 0.1});
        return;
    }
    g.outline.push_back({g.frontAxle, g.sill, 0.03});
    g.outline.push_back({g.rearAxle, g.sill, 0.03});
}

}  // namespace

double CarGeometry::windscreen_x(double y) const
{
    // Extends the line from cowl to roof without clamping, so heights above the roof work too.
    // With the cowl at (2.8, 0.9) and the roof front at (2.3, 1.4), a y of 1.9 gives 1.8.
    const double run = cowl.x - roofFront.x;
    const double rise = std::max(roofFront.y - cowl.y, 1e-6);
    return cowl.x - (y - cowl.y) * run / rise;
}

double CarGeometry::rear_line_x(double y) const
{
    const Point end = deck;
    const double rise = std::max(roofRear.y - end.y, 1e-6);
    return lerp(end.x, roofRear.x, (y - end.y) / rise);
}

double CarGeometry::belt_y(double x) const
{
    return lerp(beltRear, beltFront, std::clamp(x / std::max(cowl.x, 1e-6), 0.0, 1.0));
}

double CarGeometry::bonnet_y(double x) const
{
    // This is the straight line from cowl to nose; the outline bulges a little above it.
    return lerp(cowl.y, nose.y, std::clamp((x - cowl.x) / std::max(length - cowl.x, 1e-6), 0.0, 1.0));
}

CarGeometry make_geometry(const CarRecipe& recipe)
{
    const BodyShape& b = recipe.body;
    CarGeometry g;
    g.length = b.length;
    g.height = b.height;
    g.rearAxle = b.rearOverhang;
    g.frontAxle = b.rearOverhang + b.wheelbase;
    g.wheelRadius = recipe.wheels.diameter / 2.0;
    g.archRadius = g.wheelRadius * 1.06 + 0.025;
    g.sill = b.groundClearance;
    const bool separate = b.fenders == Fenders::Separate;
    // With separate mudguards the body ends above the wheels fore and aft;
    // only the part between the axles reaches down to the running boards.
    const double r = g.wheelRadius;
    // The lower edge of the nose. For an integrated body with a wheel radius of 0.32 and a sill of
    // 0.14, it is 0.14 + (0.272 - 0.14) * 0.55, about 0.213.
    g.frontBottom = separate ? std::max(g.sill, std::min(r * 2.0 + 0.03, b.noseHeight - 0.22))
                             : g.sill + std::max(0.03, (r * 0.85 - g.sill) * 0.55);
    g.rearBottom = separate ? std::max(g.sill, std::min(r * 1.9, b.tailHeight - 0.2))
                            : g.sill + std::max(0.04, (r * 0.9 - g.sill) * 0.6);
    g.open = b.roofLine == RoofLine::Open;
    // The slope is measured from upright: 0 puts the roof front directly above the cowl, and 45
    // degrees moves it back by as much as it rises. It has to stay below 90, where the tangent has
    // no limit.
    const double rake = std::tan(b.windscreenSlope * std::numbers::pi / 180.0);
    g.cowl = {b.length - b.bonnetLength, b.bonnetHeight};
    g.roofFront = {g.cowl.x - (b.height - b.bonnetHeight) * rake, b.height};
    g.roofRear = {g.roofFront.x - b.roofLength, b.height};
    g.tailTop = {0.0, b.tailHeight};
    const bool has_deck = b.roofLine == RoofLine::Notchback || g.open;
    g.deck = has_deck ? Point{b.bootLength, b.tailHeight} : g.tailTop;
    g.nose = {b.length, b.noseHeight};
    g.beltFront = b.beltHeight;
    g.beltRear = b.beltHeight + 0.02;
    // The rail takes at most a fifth of the window height. With 0.25 between belt and roof it
    // shrinks to 0.05, leaving room for glass.
    g.frame = std::min(recipe.style == BodyStyle::Vintage ? 0.08 : 0.065, (b.height - b.beltHeight) * 0.2);
    const double rd = b.roundness;
    // These calls read the points set above and append to one list, so their order is the order of
    // the outline.
    add_tail(g, recipe, rd);
    add_cabin(g, recipe, rd);
    add_front_and_floor(g, recipe, rd);
    return g;
}

}  // namespace zarvella::art
