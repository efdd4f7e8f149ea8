#pragma once

#include <vector>

#include "rounded_path.hpp"
#include "zarvella/art/recipe.hpp"

namespace zarvella::art {

// The key points of a car's side profile in metres: x runs from the tail
// (0) to the nose (length), y up from the road. The car faces right.
struct CarGeometry {
    double length = 0.0;
    double height = 0.0;
    double rearAxle = 0.0;
    double frontAxle = 0.0;
    double wheelRadius = 0.0;
    double archRadius = 0.0;
    double sill = 0.0;
    double frontBottom = 0.0;
    double rearBottom = 0.0;
    Point cowl;
    Point roofFront;
    Point roofRear;
    Point deck;       // where the rear glass or cab back meets the boot/bed
    Point tailTop;
    Point nose;
    double beltFront = 0.0;
    double beltRear = 0.0;
    double frame = 0.065;  // width of the roof rail and pillars
    bool open = false;
    std::vector<Corner> outline;

    double windscreen_x(double y) const;
    double rear_line_x(double y) const;
    double belt_y(double x) const;
    double bonnet_y(double x) const;
};

CarGeometry make_geometry(const CarRecipe& recipe);

}  // namespace zarvella::art
