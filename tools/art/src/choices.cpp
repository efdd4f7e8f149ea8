#include "choices.hpp"

#include <array>

namespace zarvella::art {

namespace {

constexpr std::array<Choice<BodyStyle>, 15> kBodyStyles{{
    {"sedan", BodyStyle::Sedan}, {"coupe", BodyStyle::Coupe},
    {"hatchback", BodyStyle::Hatchback}, {"wagon", BodyStyle::Wagon},
    {"suv", BodyStyle::Suv}, {"pickup", BodyStyle::Pickup},
    {"roadster", BodyStyle::Roadster}, {"convertible", BodyStyle::Convertible},
    {"van", BodyStyle::Van}, {"minivan", BodyStyle::Minivan},
    {"supercar", BodyStyle::Supercar}, {"microcar", BodyStyle::Microcar},
    {"limousine", BodyStyle::Limousine}, {"offroader", BodyStyle::OffRoader},
    {"vintage", BodyStyle::Vintage},
}};
constexpr std::array<Choice<RoofLine>, 4> kRoofLines{{
    {"fastback", RoofLine::Fastback}, {"notchback", RoofLine::Notchback},
    {"squareback", RoofLine::Squareback}, {"open", RoofLine::Open},
}};
constexpr std::array<Choice<Fenders>, 2> kFenders{{
    {"integrated", Fenders::Integrated}, {"separate", Fenders::Separate},
}};
constexpr std::array<Choice<SoftTop>, 3> kSoftTops{{
    {"none", SoftTop::None}, {"up", SoftTop::Up}, {"folded", SoftTop::Folded},
}};
constexpr std::array<Choice<RimStyle>, 8> kRims{{
    {"spokes", RimStyle::Spokes}, {"multispoke", RimStyle::Multispoke},
    {"wire", RimStyle::Wire}, {"steel", RimStyle::Steel}, {"hubcap", RimStyle::Hubcap},
    {"turbine", RimStyle::Turbine}, {"artillery", RimStyle::Artillery},
    {"mesh", RimStyle::Mesh},
}};
constexpr std::array<Choice<FrontLamp>, 5> kFrontLamps{{
    {"round", FrontLamp::Round}, {"rectangular", FrontLamp::Rectangular},
    {"popup", FrontLamp::Popup}, {"slim", FrontLamp::Slim}, {"pod", FrontLamp::Pod},
}};
constexpr std::array<Choice<RearLamp>, 4> kRearLamps{{
    {"round", RearLamp::Round}, {"rectangular", RearLamp::Rectangular},
    {"slim", RearLamp::Slim}, {"vertical", RearLamp::Vertical},
}};
constexpr std::array<Choice<Bumpers>, 3> kBumpers{{
    {"body", Bumpers::Body}, {"chrome", Bumpers::Chrome}, {"black", Bumpers::Black},
}};
constexpr std::array<Choice<Spoiler>, 5> kSpoilers{{
    {"none", Spoiler::None}, {"lip", Spoiler::Lip}, {"ducktail", Spoiler::Ducktail},
    {"wing", Spoiler::Wing}, {"whaletail", Spoiler::Whaletail},
}};
constexpr std::array<Choice<SideVents>, 5> kSideVents{{
    {"none", SideVents::None}, {"scoop", SideVents::Scoop},
    {"strakes", SideVents::Strakes}, {"portholes", SideVents::Portholes},
    {"fendervent", SideVents::FenderVent},
}};
constexpr std::array<Choice<SpareWheel>, 3> kSpareWheels{{
    {"none", SpareWheel::None}, {"rear", SpareWheel::Rear}, {"side", SpareWheel::Side},
}};
constexpr std::array<Choice<Mirrors>, 3> kMirrors{{
    {"door", Mirrors::Door}, {"fender", Mirrors::Fender}, {"none", Mirrors::None},
}};
constexpr std::array<Choice<SecondColourUse>, 8> kSecondColour{{
    {"none", SecondColourUse::None}, {"roof", SecondColourUse::Roof},
    {"upper", SecondColourUse::Upper}, {"lower", SecondColourUse::Lower},
    {"fenders", SecondColourUse::Fenders}, {"sideStripe", SecondColourUse::SideStripe},
    {"rockerStripe", SecondColourUse::RockerStripe},
    {"twinStripes", SecondColourUse::TwinStripes},
}};
constexpr std::array<Choice<Scene>, 9> kScenes{{
    {"studio", Scene::Studio}, {"hills", Scene::Hills}, {"city", Scene::City},
    {"coast", Scene::Coast}, {"desert", Scene::Desert}, {"mountains", Scene::Mountains},
    {"forest", Scene::Forest}, {"track", Scene::Track}, {"snow", Scene::Snow},
}};
constexpr std::array<Choice<Sky>, 5> kSkies{{
    {"day", Sky::Day}, {"morning", Sky::Morning}, {"sunset", Sky::Sunset},
    {"dusk", Sky::Dusk}, {"overcast", Sky::Overcast},
}};

}  // namespace

ChoiceTable<BodyStyle> body_style_choices() { return kBodyStyles; }
ChoiceTable<RoofLine> roof_line_choices() { return kRoofLines; }
ChoiceTable<Fenders> fender_choices() { return kFenders; }
ChoiceTable<SoftTop> soft_top_choices() { return kSoftTops; }
ChoiceTable<RimStyle> rim_choices() { return kRims; }
ChoiceTable<FrontLamp> front_lamp_choices() { return kFrontLamps; }
ChoiceTable<RearLamp> rear_lamp_choices() { return kRearLamps; }
ChoiceTable<Bumpers> bumper_choices() { return kBumpers; }
ChoiceTable<Spoiler> spoiler_choices() { return kSpoilers; }
ChoiceTable<SideVents> side_vent_choices() { return kSideVents; }
ChoiceTable<SpareWheel> spare_wheel_choices() { return kSpareWheels; }
ChoiceTable<Mirrors> mirror_choices() { return kMirrors; }
ChoiceTable<SecondColourUse> second_colour_choices() { return kSecondColour; }
ChoiceTable<Scene> scene_choices() { return kScenes; }
ChoiceTable<Sky> sky_choices() { return kSkies; }

}  // namespace zarvella::art
