#pragma once

#include "zarvella/art/recipe.hpp"
#include "zarvella/recipe/fields.hpp"

// Checks that tie several fields together, so a picture keeps the car's real proportions; each
// failure names the field a publisher should change.
namespace zarvella::art {

void check_wheels(const recipe::Fields& wheel_fields, const Wheels& wheels, double length);
void check_proportions(const recipe::Fields& car_fields, const CarRecipe& recipe);

}  // namespace zarvella::art
