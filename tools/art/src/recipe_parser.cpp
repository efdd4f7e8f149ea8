#include "zarvella/art/recipe_parser.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "choices.hpp"
#include "colour.hpp"
#include "recipe_checks.hpp"
#include "sky_presets.hpp"

namespace zarvella::art {

namespace {

Colour colour_of(const recipe::Fields& value)
{
    const recipe::HexColour hex = value.colour();
    return rgb((unsigned{hex.r} << 16) | (unsigned{hex.g} << 8) | unsigned{hex.b});
}

Colour colour_or(recipe::Fields& group, std::string_view key, Colour fallback)
{
    return group.has(key) ? colour_of(group.field(key)) : fallback;
}

int default_doors(BodyStyle style)
{
    switch (style) {
    case BodyStyle::Sedan: case BodyStyle::Wagon: case BodyStyle::Suv:
    case BodyStyle::Minivan: case BodyStyle::Limousine: case BodyStyle::Hatchback:
        return 4;
    default:
        return 2;
    }
}

int default_side_windows(BodyStyle style, int doors)
{
    switch (style) {
    case BodyStyle::Wagon: case BodyStyle::Suv: case BodyStyle::Minivan:
    case BodyStyle::Van: case BodyStyle::Limousine:
        return 3;
    case BodyStyle::Roadster: case BodyStyle::Convertible:
        return 0;
    default:
        return doors >= 4 ? 2 : 1;
    }
}

double default_c_pillar(RoofLine line)
{
    switch (line) {
    case RoofLine::Fastback: return 0.22;
    case RoofLine::Notchback: return 0.12;
    case RoofLine::Squareback: return 0.06;
    case RoofLine::Open: return 0.0;
    }
    return 0.1;
}

int default_spokes(RimStyle rim)
{
    switch (rim) {
    case RimStyle::Multispoke: return 10;
    case RimStyle::Wire: return 36;
    case RimStyle::Artillery: return 12;
    case RimStyle::Mesh: return 8;
    case RimStyle::Turbine: return 12;
    case RimStyle::Steel: return 6;
    default: return 5;
    }
}

BodyShape read_body(recipe::Fields& entry, BodyStyle style)
{
    recipe::Fields r = entry.object("body");
    BodyShape b;
    b.length = r.number("length", 2.0, 7.5);
    b.height = r.number("height", 0.9, 3.2);
    b.wheelbase = r.number("wheelbase", 1.2, 4.8);
    b.frontOverhang = r.number("frontOverhang", 0.05, 2.0);
    b.rearOverhang = r.number("rearOverhang", 0.05, 2.5);
    b.groundClearance = r.number("groundClearance", 0.05, 0.8);
    b.bonnetLength = r.number("bonnetLength", 0.2, 3.5);
    b.bonnetHeight = r.number("bonnetHeight", 0.4, 2.4);
    b.noseHeight = r.number("noseHeight", 0.2, 2.4);
    b.tailHeight = r.number("tailHeight", 0.3, 2.6);
    b.beltHeight = r.numberOr("beltHeight", 0.4, 2.6, b.bonnetHeight + 0.05);
    b.roofLine = r.choice("roofLine", roof_line_choices());
    const bool open = b.roofLine == RoofLine::Open;
    b.roofLength = open ? r.numberOr("roofLength", 0.0, 5.5, 0.0) : r.number("roofLength", 0.2, 5.5);
    b.windscreenSlope = r.number("windscreenSlope", 0.0, 75.0);
    const bool needs_boot = open || b.roofLine == RoofLine::Notchback;
    b.bootLength = needs_boot ? r.number("bootLength", 0.0, 3.5) : r.numberOr("bootLength", 0.0, 3.5, 0.0);
    b.cPillar = r.numberOr("cPillar", 0.0, 4.0, default_c_pillar(b.roofLine));
    b.roundness = r.number("roundness", 0.0, 1.0);
    b.fenders = r.choiceOr("fenders", fender_choices(), Fenders::Integrated);
    b.softTop = r.choiceOr("softTop", soft_top_choices(), SoftTop::None);
    b.doors = r.integerOr("doors", 0, 5, default_doors(style));
    b.sideWindows = r.integerOr("sideWindows", 0, 5, default_side_windows(style, b.doors));
    check_body(r, b);
    r.rejectUnread();
    return b;
}

WheelLook read_wheels(recipe::Fields& entry)
{
    recipe::Fields r = entry.object("wheels");
    WheelLook w;
    w.diameter = r.number("diameter", 0.35, 1.3);
    w.rim = r.choice("rim", rim_choices());
    w.rimSize = r.numberOr("rimSize", 0.3, 0.9, 0.62);
    w.rimColour = colour_or(r, "rimColour", Colour{0.80, 0.81, 0.83});
    w.whitewall = r.flagOr("whitewall", false);
    w.tread = r.flagOr("tread", false);
    w.spokes = r.integerOr("spokes", 3, 40, default_spokes(w.rim));
    r.rejectUnread();
    return w;
}

PaintLook read_paint(recipe::Fields& entry)
{
    recipe::Fields r = entry.object("paint");
    PaintLook p;
    p.colour = colour_of(r.field("colour"));
    p.secondOn = r.choiceOr("secondOn", second_colour_choices(), SecondColourUse::None);
    const bool needs_second = p.secondOn != SecondColourUse::None;
    if (needs_second && !r.has("second")) r.failAt("second", "is missing (needed because secondOn is set)");
    p.second = colour_or(r, "second", Colour{0.12, 0.12, 0.13});
    r.rejectUnread();
    return p;
}

LightLook read_lights(recipe::Fields& entry)
{
    recipe::Fields r = entry.object("lights");
    LightLook l;
    l.front = r.choice("front", front_lamp_choices());
    l.rear = r.choice("rear", rear_lamp_choices());
    r.rejectUnread();
    return l;
}

Details read_details(recipe::Fields& entry)
{
    recipe::Fields r = entry.objectOrEmpty("details");
    Details d;
    d.bumpers = r.choiceOr("bumpers", bumper_choices(), Bumpers::Body);
    d.chromeTrim = r.flagOr("chromeTrim", false);
    d.tailFins = r.flagOr("tailFins", false);
    d.roofRack = r.flagOr("roofRack", false);
    d.runningBoards = r.flagOr("runningBoards", false);
    d.bonnetScoop = r.flagOr("bonnetScoop", false);
    d.woodPanels = r.flagOr("woodPanels", false);
    d.sidePipes = r.flagOr("sidePipes", false);
    d.archFlares = r.flagOr("archFlares", false);
    d.fenderSkirts = r.flagOr("fenderSkirts", false);
    d.spoiler = r.choiceOr("spoiler", spoiler_choices(), Spoiler::None);
    d.sideVents = r.choiceOr("sideVents", side_vent_choices(), SideVents::None);
    d.spareWheel = r.choiceOr("spareWheel", spare_wheel_choices(), SpareWheel::None);
    d.mirrors = r.choiceOr("mirrors", mirror_choices(), Mirrors::Door);
    d.raceNumber = r.integerOr("raceNumber", 0, 999, 0);
    r.rejectUnread();
    return d;
}

Backdrop read_background(recipe::Fields& entry)
{
    recipe::Fields r = entry.object("background");
    Backdrop bg;
    bg.scene = r.choice("scene", scene_choices());
    bg.sky = r.choiceOr("sky", sky_choices(), Sky::Day);
    const SkyColours preset = sky_preset(bg.sky);
    bg.skyTop = colour_or(r, "skyTop", preset.top);
    bg.skyBottom = colour_or(r, "skyBottom", preset.bottom);
    bg.ground = colour_or(r, "ground", ground_preset(bg.scene));
    r.rejectUnread();
    return bg;
}

std::string entry_label(std::size_t index, const nlohmann::json& entry)
{
    std::string label = "entry " + std::to_string(index + 1);
    const auto car = entry.is_object() ? entry.find("car") : entry.end();
    if (entry.is_object() && car != entry.end() && car->is_string()) {
        label += " (\"" + car->get<std::string>() + "\")";
    }
    return label;
}

CarRecipe read_recipe(recipe::Fields r, int expected_picture)
{
    if (!r.json().is_object()) r.fail("expected an object { ... } for one car");
    CarRecipe recipe;
    recipe.picture = r.integer("picture", 1, 9999);
    if (recipe.picture != expected_picture) {
        r.failAt("picture", "is " + std::to_string(recipe.picture) + " but must be " +
                              std::to_string(expected_picture) +
                              " (cars are listed in picture order 1, 2, 3, ...)");
    }
    recipe.car = r.text("car");
    if (recipe.car.empty()) r.failAt("car", "must not be empty");
    recipe.style = r.choice("style", body_style_choices());
    recipe.body = read_body(r, recipe.style);
    recipe.wheels = read_wheels(r);
    recipe.paint = read_paint(r);
    recipe.lights = read_lights(r);
    recipe.details = read_details(r);
    recipe.background = read_background(r);
    check_recipe(r, recipe);
    r.rejectUnread();
    return recipe;
}

}  // namespace

std::vector<CarRecipe> parse_recipes(std::string_view json_text, std::string_view file_label)
{
    const nlohmann::json root = recipe::parseDocument(json_text, file_label);
    if (!root.is_array()) {
        throw RecipeError(std::string(file_label) + ": the file must be a JSON array [ ... ] of cars");
    }
    if (root.empty()) throw RecipeError(std::string(file_label) + ": the array holds no cars");
    std::vector<CarRecipe> recipes;
    recipes.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const recipe::Fields entry(root[i], std::make_shared<const recipe::Place>(
                                                 recipe::Place{std::string(file_label), entry_label(i, root[i])}));
        recipes.push_back(read_recipe(entry, static_cast<int>(i + 1)));
    }
    return recipes;
}

std::vector<CarRecipe> load_recipes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path.string() + ": cannot open the recipe file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_recipes(text.str(), path.filename().string());
}

}  // namespace zarvella::art
