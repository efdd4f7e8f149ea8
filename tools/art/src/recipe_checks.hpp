#pragma once

#include "zarvella/recipe/fields.hpp"
#include "zarvella/art/recipe.hpp"

// Checks that tie several fields together (the parts must fit inside the
// car); each failure names the field a publisher should change.
namespace zarvella::art {

void check_body(const recipe::Fields& body_fields, const BodyShape& body);
void check_recipe(const recipe::Fields& entry_fields, const CarRecipe& recipe);

}  // namespace zarvella::art
