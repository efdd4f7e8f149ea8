#include "zarvella/art/recipe_parser.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "field_reader.hpp"
#include "recipe_checks.hpp"
#include "sky_presets.hpp"

namespace zarvella::art {

namespace {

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

BodyShape read_body(FieldReader& entry, BodyStyle style)
{
    FieldReader r = entry.group("body");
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
    b.beltHeight = r.number_or("beltHeight", 0.4, 2.6, b.bonnetHeight + 0.05);
    b.roofLine = r.choice("roofLine", roof_line_choices());
    const bool open = b.roofLine == RoofLine::Open;
    b.roofLength = open ? r.number_or("roofLength", 0.0, 5.5, 0.0) : r.number("roofLength", 0.2, 5.5);
    b.windscreenSlope = r.number("windscreenSlope", 0.0, 75.0);
    const bool needs_boot = open || b.roofLine == RoofLine::Notchback;
    b.bootLength = needs_boot ? r.number("bootLength", 0.0, 3.5) : r.number_or("bootLength", 0.0, 3.5, 0.0);
    b.cPillar = r.number_or("cPillar", 0.0, 4.0, default_c_pillar(b.roofLine));
    b.roundness = r.number("roundness", 0.0, 1.0);
    b.fenders = r.choice_or("fenders", fender_choices(), Fenders::Integrated);
    b.softTop = r.choice_or("softTop", soft_top_choices(), SoftTop::None);
    b.doors = r.integer_or("doors", 0, 5, default_doors(style));
    b.sideWindows = r.integer_or("sideWindows", 0, 5, default_side_windows(style, b.doors));
    check_body(r, b);
    r.finish();
    return b;
}

WheelLook read_wheels(FieldReader& entry)
{
    FieldReader r = entry.group("wheels");
    WheelLook w;
    w.diameter = r.number("diameter", 0.35, 1.3);
    w.rim = r.choice("rim", rim_choices());
    w.rimSize = r.number_or("rimSize", 0.3, 0.9, 0.62);
    w.rimColour = r.colour_or("rimColour", Colour{0.80, 0.81, 0.83});
    w.whitewall = r.flag_or("whitewall", false);
    w.tread = r.flag_or("tread", false);
    w.spokes = r.integer_or("spokes", 3, 40, default_spokes(w.rim));
    r.finish();
    return w;
}

PaintLook read_paint(FieldReader& entry)
{
    FieldReader r = entry.group("paint");
    PaintLook p;
    p.colour = r.colour("colour");
    p.secondOn = r.choice_or("secondOn", second_colour_choices(), SecondColourUse::None);
    const bool needs_second = p.secondOn != SecondColourUse::None;
    if (needs_second && !r.has("second")) r.fail("second", "is missing (needed because secondOn is set)");
    p.second = r.colour_or("second", Colour{0.12, 0.12, 0.13});
    r.finish();
    return p;
}

LightLook read_lights(FieldReader& entry)
{
    FieldReader r = entry.group("lights");
    LightLook l;
    l.front = r.choice("front", front_lamp_choices());
    l.rear = r.choice("rear", rear_lamp_choices());
    r.finish();
    return l;
}

Details read_details(FieldReader& entry)
{
    FieldReader r = entry.group_or_empty("details");
    Details d;
    d.bumpers = r.choice_or("bumpers", bumper_choices(), Bumpers::Body);
    d.chromeTrim = r.flag_or("chromeTrim", false);
    d.tailFins = r.flag_or("tailFins", false);
    d.roofRack = r.flag_or("roofRack", false);
    d.runningBoards = r.flag_or("runningBoards", false);
    d.bonnetScoop = r.flag_or("bonnetScoop", false);
    d.woodPanels = r.flag_or("woodPanels", false);
    d.sidePipes = r.flag_or("sidePipes", false);
    d.archFlares = r.flag_or("archFlares", false);
    d.fenderSkirts = r.flag_or("fenderSkirts", false);
    d.spoiler = r.choice_or("spoiler", spoiler_choices(), Spoiler::None);
    d.sideVents = r.choice_or("sideVents", side_vent_choices(), SideVents::None);
    d.spareWheel = r.choice_or("spareWheel", spare_wheel_choices(), SpareWheel::None);
    d.mirrors = r.choice_or("mirrors", mirror_choices(), Mirrors::Door);
    d.raceNumber = r.integer_or("raceNumber", 0, 999, 0);
    r.finish();
    return d;
}

Backdrop read_background(FieldReader& entry)
{
    FieldReader r = entry.group("background");
    Backdrop bg;
    bg.scene = r.choice("scene", scene_choices());
    bg.sky = r.choice_or("sky", sky_choices(), Sky::Day);
    const SkyColours preset = sky_preset(bg.sky);
    bg.skyTop = r.colour_or("skyTop", preset.top);
    bg.skyBottom = r.colour_or("skyBottom", preset.bottom);
    bg.ground = r.colour_or("ground", ground_preset(bg.scene));
    r.finish();
    return bg;
}

std::string entry_label(std::string_view file_label, std::size_t index, const nlohmann::json& entry)
{
    std::string label = std::string(file_label) + ": entry " + std::to_string(index + 1);
    const auto car = entry.is_object() ? entry.find("car") : entry.end();
    if (entry.is_object() && car != entry.end() && car->is_string()) {
        label += " (\"" + car->get<std::string>() + "\")";
    }
    return label;
}

CarRecipe read_recipe(const nlohmann::json& entry, std::string where, int expected_picture)
{
    if (!entry.is_object()) throw RecipeError(where + ": expected an object { ... } for one car");
    FieldReader r(entry, std::move(where));
    CarRecipe recipe;
    recipe.picture = r.integer("picture", 1, 9999);
    if (recipe.picture != expected_picture) {
        r.fail("picture", "is " + std::to_string(recipe.picture) + " but must be " +
                              std::to_string(expected_picture) +
                              " (cars are listed in picture order 1, 2, 3, ...)");
    }
    recipe.car = r.text("car");
    if (recipe.car.empty()) r.fail("car", "must not be empty");
    recipe.style = r.choice("style", body_style_choices());
    recipe.body = read_body(r, recipe.style);
    recipe.wheels = read_wheels(r);
    recipe.paint = read_paint(r);
    recipe.lights = read_lights(r);
    recipe.details = read_details(r);
    recipe.background = read_background(r);
    check_recipe(r, recipe);
    r.finish();
    return recipe;
}

std::pair<int, int> line_and_column(std::string_view text, std::size_t byte)
{
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

nlohmann::json parse_json(std::string_view text, std::string_view file_label)
{
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        const auto [line, column] = line_and_column(text, error.byte);
        std::string reason = error.what();
        const auto colon = reason.find(": ", reason.find("parse error"));
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw RecipeError(std::string(file_label) + ": line " + std::to_string(line) + ", column " +
                          std::to_string(column) + ": not valid JSON: " + reason);
    }
}

}  // namespace

std::vector<CarRecipe> parse_recipes(std::string_view json_text, std::string_view file_label)
{
    const nlohmann::json root = parse_json(json_text, file_label);
    if (!root.is_array()) {
        throw RecipeError(std::string(file_label) + ": the file must be a JSON array [ ... ] of cars");
    }
    if (root.empty()) throw RecipeError(std::string(file_label) + ": the array holds no cars");
    std::vector<CarRecipe> recipes;
    recipes.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        recipes.push_back(read_recipe(root[i], entry_label(file_label, i, root[i]), static_cast<int>(i + 1)));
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
