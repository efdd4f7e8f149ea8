#pragma once

#include <span>

#include "zarvella/art/recipe.hpp"
#include "zarvella/recipe/fields.hpp"

// The words a publisher writes in the car recipes for each choice field.
namespace zarvella::art {

template <typename E>
using Choice = recipe::Choice<E>;

template <typename E>
using ChoiceTable = std::span<const Choice<E>>;

ChoiceTable<RimStyle> rim_choices();
ChoiceTable<Scene> scene_choices();
ChoiceTable<Sky> sky_choices();
ChoiceTable<Fill> fill_choices();
ChoiceTable<Layer> layer_choices();
ChoiceTable<Bars> bar_choices();
ChoiceTable<Arch> arch_choices();

}  // namespace zarvella::art
