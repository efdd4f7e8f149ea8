#pragma once

#include <span>
#include <string_view>

#include "zarvella/art/recipe.hpp"
#include "zarvella/recipe/fields.hpp"

// The words a publisher writes in cars.json for each choice field.
namespace zarvella::art {

template <typename E>
using Choice = recipe::Choice<E>;

template <typename E>
using ChoiceTable = std::span<const Choice<E>>;

ChoiceTable<BodyStyle> body_style_choices();
ChoiceTable<RoofLine> roof_line_choices();
ChoiceTable<Fenders> fender_choices();
ChoiceTable<SoftTop> soft_top_choices();
ChoiceTable<RimStyle> rim_choices();
ChoiceTable<FrontLamp> front_lamp_choices();
ChoiceTable<RearLamp> rear_lamp_choices();
ChoiceTable<Bumpers> bumper_choices();
ChoiceTable<Spoiler> spoiler_choices();
ChoiceTable<SideVents> side_vent_choices();
ChoiceTable<SpareWheel> spare_wheel_choices();
ChoiceTable<Mirrors> mirror_choices();
ChoiceTable<SecondColourUse> second_colour_choices();
ChoiceTable<Scene> scene_choices();
ChoiceTable<Sky> sky_choices();

}  // namespace zarvella::art
