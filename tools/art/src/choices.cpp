/*
 * Ties the words used in recipes to the enum values the drawing code works with, one fixed table
 * per kind of choice. Each function hands out a span over its table; the span owns nothing, but
 * the tables last for the whole program, so it may be kept.
 */
#include "choices.hpp"

#include <array>

namespace zarvella::art {

namespace {

// The array size is written by hand in each table. A new row needs a higher count or it won't
// compile, while a count set too high leaves an empty row at the end.
constexpr std::array<Choice<RimStyle>, 8> kRims{{
    {"spokes", RimStyle::Spokes},
    {"multispoke", RimStyle::Multispoke},
    {"wire", RimStyle::Wire},
    {"steel", RimStyle::Steel},
    {"hubcap", RimStyle::Hubcap},
    {"turbine", RimStyle::Turbine},
    {"artillery", RimStyle::Artillery},
    {"mesh", RimStyle::Mesh},
}};
constexpr std::array<Choice<Scene>, 9> kScenes{{
    {"studio", Scene::Studio},
    {"hills", Scene::Hills},
    {"city", Scene::City},
    {"coast", Scene::Coast},
    {"desert", Scene::Desert},
    {"mountains", Scene::Mountains},
    {"forest", Scene::Forest},
    {"track", Scene::Track},
    {"snow", Scene::Snow},
}};
constexpr std::array<Choice<Sky>, 5> kSkies{{
    {"day", Sky::Day},
    {"morning", Sky::Morning},
    {"sunset", Sky::Sunset},
    {"dusk", Sky::Dusk},
    {"overcast", Sky::Overcast},
}};
constexpr std::array<Choice<Fill>, 13> kFills{{
    {"paint", Fill::Paint},
    {"second", Fill::Second},
    {"shade", Fill::Shade},
    {"highlight", Fill::Highlight},
    {"dark", Fill::Dark},
    {"chrome", Fill::Chrome},
    {"glass", Fill::Glass},
    {"lamp", Fill::Lamp},
    {"tail", Fill::Tail},
    {"amber", Fill::Amber},
    {"canvas", Fill::Canvas},
    {"wood", Fill::Wood},
    {"metal", Fill::Metal},
}};
constexpr std::array<Choice<Layer>, 3> kLayers{{
    {"back", Layer::Back},
    {"body", Layer::Body},
    {"over", Layer::Over},
}};
// The word mesh is also a rim style, so a word has meaning only within its own field's table.
constexpr std::array<Choice<Bars>, 4> kBars{{
    {"none", Bars::None},
    {"horizontal", Bars::Horizontal},
    {"vertical", Bars::Vertical},
    {"mesh", Bars::Mesh},
}};
// Covered does more than shape the opening: add_axle in car_wheels.cpp then marks the near wheel
// as covered, which gets it drawn in the hidden pass with a light shade.
constexpr std::array<Choice<Arch>, 3> kArches{{
    {"round", Arch::Round},
    {"flat", Arch::Flat},
    {"covered", Arch::Covered},
}};

}  // namespace

ChoiceTable<RimStyle> rim_choices() {
  return kRims;
}
ChoiceTable<Scene> scene_choices() {
  return kScenes;
}
ChoiceTable<Sky> sky_choices() {
  return kSkies;
}
ChoiceTable<Fill> fill_choices() {
  return kFills;
}
ChoiceTable<Layer> layer_choices() {
  return kLayers;
}
ChoiceTable<Bars> bar_choices() {
  return kBars;
}
ChoiceTable<Arch> arch_choices() {
  return kArches;
}

}  // namespace zarvella::art
