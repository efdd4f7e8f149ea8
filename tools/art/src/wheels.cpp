/*
 * Draws the rear, then the front wheel, centred one radius up so the tyres touch y = 0.
 */
#include "car_parts.hpp"
#include "wheel_art.hpp"

namespace zarvella::art {

void draw_wheels(const CarContext& c)
{
    for (double axle : {c.g.rearAxle, c.g.frontAxle}) {
        draw_wheel(c.cr, axle, c.g.wheelRadius, c.g.wheelRadius, c.recipe.wheels, c.pixel);
    }
}

}  // namespace zarvella::art
