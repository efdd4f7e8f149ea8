/*
 * Reads car recipes from JSON text, one file or a folder of files, into CarRecipe values. Each
 * array entry becomes a Fields object labelled with its file and picture, and read_recipe takes it
 * apart group by group. Sizes are read first because they set the limits for nearly everything
 * after them. Every group ends with rejectUnread, which must follow the last read, so that a
 * misspelt key is reported and not ignored. Pictures are numbered without gaps across all files of
 * a folder.
 */
#include "zarvella/art/recipe_parser.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "choices.hpp"
#include "colour.hpp"
#include "recipe_checks.hpp"
#include "sky_presets.hpp"

namespace zarvella::art {

namespace {

using recipe::Fields;

// Used when a recipe names no spoke count. Each value must stay within the 3 to 40 that
// read_wheels allows.
int default_spokes(RimStyle rim) {
  switch (rim) {
    case RimStyle::Multispoke:
      return 10;
    case RimStyle::Wire:
      return 36;
    case RimStyle::Artillery:
      return 12;
    case RimStyle::Mesh:
      return 8;
    case RimStyle::Turbine:
      return 12;
    case RimStyle::Steel:
      return 6;
    default:
      return 5;
  }
}

Colour colour_of(const Fields& value) {
  const recipe::HexColour hex = value.colour();
  // Packs the three channels into one number, so "#1e1f22" becomes 0x1e1f22. The widening to
  // unsigned comes before the shifts.
  return rgb((unsigned{hex.r} << 16) | (unsigned{hex.g} << 8) | unsigned{hex.b});
}

Colour colour_or(Fields& group, std::string_view key, Colour fallback) {
  return group.has(key) ? colour_of(group.field(key)) : fallback;
}

// A fill is one of the named materials, or a colour of its own written "#rrggbb".
Finish read_finish(const Fields& value) {
  // Anything that does not start with '#', values that are not strings included, goes on to the
  // list of named materials, which also deals with wrong names.
  if (value.json().is_string() && value.json().get<std::string>().starts_with('#')) {
    return {Fill::Custom, colour_of(value)};
  }
  return {value.choice(fill_choices()), {}};
}

Finish finish_or(Fields& group, std::string_view key, Finish fallback) {
  return group.has(key) ? read_finish(group.field(key)) : fallback;
}

// Limits of a coordinate on one plane of the car.
struct Extent {
  double xLow;
  double xHigh;
  double yHigh;
  double width;
  double length;
};

Vertex read_vertex(const Fields& value, const Extent& extent) {
  const std::size_t n = value.size();
  if (n != 2 && n != 3) value.fail("expected a point [x, y] or [x, y, corner radius]");
  Vertex v;
  v.x = value.item(0).number(extent.xLow, extent.xHigh);
  v.y = value.item(1).number(0.0, extent.yHigh);
  // The third number is optional: [1.2, 0.8, 0.05] rounds the corner by 0.05, and [1.2, 0.8]
  // leaves it sharp, since flatten adds a corner without radius as a single point.
  v.radius = n == 3 ? value.item(2).number(0.0, 5.0) : 0.0;
  return v;
}

// The callers ask for at least 2 points for a line, 3 for a shape or grille and 4 for the body.
Outline read_outline(const Fields& list, const Extent& extent, std::size_t least) {
  if (list.size() < least) {
    list.fail("expected at least " + std::to_string(least) + " points, got " +
              std::to_string(list.size()));
  }
  Outline outline;
  for (std::size_t i = 0; i < list.size(); ++i)
    outline.push_back(read_vertex(list.item(i), extent));
  return outline;
}

// The keys that decide a feature's kind. A new kind must be added here as well as in read_feature,
// or the count of kinds would miss it.
const char* kShapeKeys[] = {"shape", "circle", "line", "grille", "spare", "roundel"};

// Reads one drawn part. The key present picks the kind, the kind picks the default fill, and the
// plane picks which placement keys are allowed.
Feature read_feature(Fields fields, Plane plane, const Extent& extent) {
  Feature f;
  f.plane = plane;
  int kinds = 0;
  for (const char* key : kShapeKeys) kinds += fields.has(key) ? 1 : 0;
  if (kinds != 1) fields.fail("give exactly one of shape, circle, line, grille, spare or roundel");
  // Each branch may replace this default, which is why "fill" is read after all of them.
  Finish fallback{Fill::Paint, {}};
  if (fields.has("shape")) {
    f.kind = FeatureKind::Shape;
    f.points = read_outline(fields.field("shape"), extent, 3);
  } else if (fields.has("line")) {
    f.kind = FeatureKind::Line;
    f.points = read_outline(fields.field("line"), extent, 2);
    // The arguments are lowest, highest and default, so a line without a width is 0.012 wide.
    f.width = fields.numberOr("width", 0.002, 0.5, 0.012);
    fallback = {Fill::Dark, {}};
  } else if (fields.has("grille")) {
    f.kind = FeatureKind::Grille;
    f.points = read_outline(fields.field("grille"), extent, 3);
    f.bars = fields.choiceOr("bars", bar_choices(), Bars::Horizontal);
    f.count = fields.integerOr("count", 0, 60, 6);
    f.barFinish = finish_or(fields, "barFill", Finish{Fill::Chrome, {}});
    fallback = {Fill::Dark, {}};
  } else {
    // Circle, spare and roundel share the form of three numbers. Exactly one key is present by
    // now, so what is neither circle nor spare must be a roundel.
    const std::string key = fields.has("circle")  ? "circle"
                            : fields.has("spare") ? "spare"
                                                  : "roundel";
    f.kind = key == "circle"  ? FeatureKind::Circle
             : key == "spare" ? FeatureKind::Spare
                              : FeatureKind::Roundel;
    const Fields at = fields.field(key);
    if (at.size() != 3)
      at.fail(key == "spare" ? "expected [x, y, diameter]" : "expected [x, y, radius]");
    f.cx = at.item(0).number(extent.xLow, extent.xHigh);
    f.cy = at.item(1).number(0.0, extent.yHigh);
    // A spare is written with its diameter and stored with its radius: [0.1, 0.8, 0.6] gives 0.3.
    // The range applies to the number as written, so a spare's radius is at most 0.75.
    f.radius = at.item(2).number(0.005, 1.5) / (key == "spare" ? 2.0 : 1.0);
    if (f.kind == FeatureKind::Roundel) {
      // A roundel must have a number, unlike the optional keys around it.
      f.number = fields.integer("number", 0, 999);
      fallback = {Fill::Custom, rgb(0xf4f1e8)};
    }
  }
  f.finish = finish_or(fields, "fill", fallback);
  f.layer = fields.choiceOr("layer", layer_choices(), Layer::Body);
  if (plane == Plane::Front) {
    f.mirror = fields.flagOr("mirror", false);
    // -1 lies outside the allowed range and so marks a value that was not given. depth below works
    // the same way.
    f.at = fields.numberOr("at", 0.0, extent.length, -1.0);
  } else {
    f.depth = fields.numberOr("depth", 0.0, extent.width, -1.0);
    f.thick = fields.numberOr("thick", 0.0, extent.width, 0.0);
    f.far = fields.flagOr("far", false);
  }
  // Keys of the other plane were not read, so "mirror" on a side feature or "depth" on a front one
  // is turned down here.
  fields.rejectUnread();
  return f;
}

// A car without this list gets an empty one. The order in the file is kept.
std::vector<Feature> read_features(Fields& car, std::string_view key, Plane plane,
                                   const Extent& extent) {
  std::vector<Feature> features;
  const auto list = car.optionalField(key);
  if (!list) return features;
  for (std::size_t i = 0; i < list->size(); ++i) {
    Fields item = list->item(i);
    features.push_back(read_feature(item, plane, extent));
  }
  return features;
}

Wheels read_wheels(Fields& car, double length, double width) {
  Fields r = car.object("wheels");
  Wheels w;
  w.rear = r.number("rear", 0.1, length);
  w.wheelbase = r.number("wheelbase", 0.5, length);
  w.track = r.number("track", 0.3, width);
  w.look.diameter = r.number("diameter", 0.25, 1.6);
  w.look.rim = r.choice("rim", rim_choices());
  w.look.rimSize = r.numberOr("rimSize", 0.3, 0.9, 0.62);
  w.look.rimColour = colour_or(r, "rimColour", Colour{0.80, 0.81, 0.83});
  w.look.whitewall = r.flagOr("whitewall", false);
  w.look.tread = r.flagOr("tread", false);
  // The default 0 is below the smallest width a recipe may give, so it stands for a width that was
  // not given.
  w.look.tyreWidth = r.numberOr("tyreWidth", 0.05, 0.45, 0.0);
  // The rim must be read before this line, because the default count depends on it.
  w.look.spokes = r.integerOr("spokes", 3, 40, default_spokes(w.look.rim));
  const std::string single = r.has("single") ? r.text("single") : "";
  if (single != "" && single != "front" && single != "rear") {
    r.failAt("single", "'" + single + "' is not one of front, rear (the end with one wheel)");
  }
  // One text sets both flags, so a car cannot have a single wheel at both ends.
  w.singleFront = single == "front";
  w.singleRear = single == "rear";
  w.rearArch = r.choiceOr("rearArch", arch_choices(), Arch::Round);
  w.frontArch = r.choiceOr("frontArch", arch_choices(), Arch::Round);
  // Runs once rear, wheelbase and diameter are known, as it compares them with each other and with
  // the length.
  check_wheels(r, w, length);
  r.rejectUnread();
  return w;
}

// Reads pairs of height and inset, ordered from the ground up. The inset is at most half the
// width, where the two sides would meet.
std::vector<Section> read_section(Fields& car, double width, double height) {
  std::vector<Section> section;
  const auto list = car.optionalField("section");
  if (!list) return section;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Fields item = list->item(i);
    if (item.size() != 2) item.fail("expected [height, inset]");
    section.push_back({item.item(0).number(0.0, height), item.item(1).number(0.0, width / 2)});
    // Each pass adds exactly one entry, so section[i] belongs to list item i. Equal heights fail
    // too, which leaves one inset per height.
    if (i > 0 && section[i].height <= section[i - 1].height) {
      item.item(0).fail("heights must rise from one entry to the next");
    }
  }
  return section;
}

std::vector<Surface> read_surfaces(Fields& car, double length, double height) {
  std::vector<Surface> surfaces;
  const auto list = car.optionalField("surfaces");
  if (!list) return surfaces;
  for (std::size_t i = 0; i < list->size(); ++i) {
    Fields item = list->item(i);
    Surface s;
    const Fields span = item.field("along");
    if (span.size() != 2) span.fail("expected [from x, to x] along the outline");
    // Both ends may lie up to 0.3 beyond the car, the same margin that the body outline gets in
    // read_recipe.
    s.from = span.item(0).number(-0.3, length + 0.3);
    s.to = span.item(1).number(-0.3, length + 0.3);
    // Without "heights" the surface keeps the limits that Surface itself starts with.
    if (item.has("heights")) {
      const Fields heights = item.field("heights");
      if (heights.size() != 2) heights.fail("expected [low, high]");
      s.low = heights.item(0).number(0.0, height + 0.3);
      // The low value is the lower limit here, so [0.8, 0.5] is out of range.
      s.high = heights.item(1).number(s.low, height + 0.3);
    }
    s.finish = read_finish(item.field("fill"));
    s.pillar = item.numberOr("pillar", 0.0, 0.5, 0.0);
    item.rejectUnread();
    surfaces.push_back(s);
  }
  return surfaces;
}

Backdrop read_background(Fields& entry) {
  Fields r = entry.object("background");
  Backdrop bg;
  bg.scene = r.choice("scene", scene_choices());
  bg.sky = r.choiceOr("sky", sky_choices(), Sky::Day);
  // The chosen sky supplies both colours, and a recipe may replace either one alone. The ground
  // colour depends on the scene in the same way.
  const SkyColours preset = sky_preset(bg.sky);
  bg.skyTop = colour_or(r, "skyTop", preset.top);
  bg.skyBottom = colour_or(r, "skyBottom", preset.bottom);
  bg.ground = colour_or(r, "ground", ground_preset(bg.scene));
  r.rejectUnread();
  return bg;
}

// Builds the name used in messages, such as picture 7 ("Roadster"). It runs before the entry has
// been checked, so it must cope with entries that are not objects or have no text under "car".
std::string entry_label(int picture, const nlohmann::json& entry) {
  std::string label = "picture " + std::to_string(picture);
  const auto car = entry.is_object() ? entry.find("car") : entry.end();
  if (entry.is_object() && car != entry.end() && car->is_string()) {
    label += " (\"" + car->get<std::string>() + "\")";
  }
  return label;
}

// Reads the optional group for the parts that the side and front views do not cover. Without the
// group each setting takes its default.
Body3d read_body3d(Fields& car, double length, double width, double height, const Extent& front) {
  Body3d b;
  Fields group = car.objectOrEmpty("body3d");
  b.rear = read_features(group, "rear", Plane::Front, front);
  // Seen from above, x runs across the car from its middle and y runs along it, so the car's
  // length is the limit for y.
  const Extent top{-width / 2, width / 2, length, width, length};
  b.top = read_features(group, "top", Plane::Front, top);
  if (group.has("twoTone")) {
    Fields tone = group.object("twoTone");
    // The two answers are equal when both keys are given or neither is, and both cases are wrong.
    if (tone.has("above") == tone.has("below"))
      tone.fail("give exactly one of above or below (the height where the two colours meet)");
    b.twoToneBelow = tone.has("below");
    b.twoToneAt = tone.number(b.twoToneBelow ? "below" : "above", 0.0, height);
    b.twoTone = finish_or(tone, "fill", Finish{Fill::Second, {}});
    tone.rejectUnread();
  }
  if (const auto list = group.optionalField("plan")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Fields item = list->item(i);
      if (item.size() != 2) item.fail("expected [along, inset]");
      b.plan.push_back({item.item(0).number(0.0, length), item.item(1).number(0.0, width / 2)});
      // As in read_section, places must rise strictly, and plan[i] matches item i because each
      // pass adds one entry.
      if (i > 0 && b.plan[i].at <= b.plan[i - 1].at) {
        item.item(0).fail("places must rise from one entry to the next");
      }
    }
  }
  b.crown = group.numberOr("crown", 0.02, height / 2, 0.1);
  // -1 again marks a value that was not given, here and for tailRound.
  b.noseRound = group.numberOr("noseRound", 0.0, width / 2, -1.0);
  b.tailRound = group.numberOr("tailRound", 0.0, width / 2, -1.0);
  const std::string view = group.has("view") ? group.text("view") : "front";
  if (view != "front" && view != "rear") {
    group.failAt("view",
                 "'" + view + "' is not one of front, rear (the three-quarter it is seen from)");
  }
  b.fromBehind = view == "rear";
  group.rejectUnread();
  return b;
}

CarRecipe read_recipe(Fields r, int expected_picture) {
  if (!r.json().is_object()) r.fail("expected an object { ... } for one car");
  CarRecipe recipe;
  recipe.picture = r.integer("picture", 1, 9999);
  // The number in the file must match the car's place in the list, because other code finds a car
  // by its picture number minus one.
  if (recipe.picture != expected_picture) {
    r.failAt("picture", "is " + std::to_string(recipe.picture) + " but must be " +
                            std::to_string(expected_picture) +
                            " (cars are listed in picture order 1, 2, 3, ...)");
  }
  recipe.car = r.text("car");
  if (recipe.car.empty()) r.failAt("car", "must not be empty");
  Fields size = r.object("size");
  recipe.length = size.number("length", 1.5, 8.0);
  recipe.width = size.number("width", 0.8, 2.6);
  recipe.height = size.number("height", 0.7, 3.2);
  size.rejectUnread();
  recipe.turn = r.numberOr("turn", 0.0, 35.0, 18.0);
  recipe.pitch = r.numberOr("pitch", 0.0, 20.0, 7.0);
  // The default is 60% of the height: 0.84 for a car 1.40 tall.
  recipe.shoulder = r.numberOr("shoulder", 0.1, recipe.height, recipe.height * 0.6);
  Fields paint = r.object("paint");
  recipe.paint = colour_of(paint.field("colour"));
  recipe.second = colour_or(paint, "second", rgb(0x1e1f22));
  paint.rejectUnread();
  recipe.wheels = read_wheels(r, recipe.length, recipe.width);
  // The side view allows 0.3 beyond the tail, nose and roof for parts that stick out. A car 4.2
  // long may use x from -0.3 to 4.5.
  const Extent side{-0.3, recipe.length + 0.3, recipe.height + 0.3, recipe.width, recipe.length};
  // The front view has x = 0 in the middle of the car, so a width of 1.6 gives limits of -1.1 and
  // 1.1.
  const Extent front{-recipe.width / 2 - 0.3, recipe.width / 2 + 0.3, recipe.height + 0.3,
                     recipe.width, recipe.length};
  recipe.body = read_outline(r.field("body"), side, 4);
  recipe.section = read_section(r, recipe.width, recipe.height);
  recipe.surfaces = read_surfaces(r, recipe.length, recipe.height);
  recipe.side = read_features(r, "side", Plane::Side, side);
  recipe.front = read_features(r, "front", Plane::Front, front);
  recipe.background = read_background(r);
  recipe.body3d = read_body3d(r, recipe.length, recipe.width, recipe.height, front);
  // Needs the finished body, side features and wheels, so it comes after all of them.
  check_proportions(r, recipe);
  r.rejectUnread();
  return recipe;
}

std::string read_text(const std::filesystem::path& path) {
  // Binary mode hands the bytes to the JSON parser unchanged on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path.string() + ": cannot open the recipe file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Reads one document. first_picture is the number its first car must have, and file_label appears
// in the messages. An empty array is an error, so a successful call returns at least one car.
std::vector<CarRecipe> parse_recipes(std::string_view json_text, std::string_view file_label,
                                     int first_picture) {
  const nlohmann::json root = recipe::parseDocument(json_text, file_label);
  if (!root.is_array()) {
    throw RecipeError(std::string(file_label) + ": the file must be a JSON array [ ... ] of cars");
  }
  if (root.empty()) throw RecipeError(std::string(file_label) + ": the array holds no cars");
  std::vector<CarRecipe> recipes;
  recipes.reserve(root.size());
  for (std::size_t i = 0; i < root.size(); ++i) {
    // With first_picture 21, the entry at index 4 must be picture 25.
    const int picture = first_picture + static_cast<int>(i);
    const Fields entry(root[i], std::make_shared<const recipe::Place>(recipe::Place{
                                    std::string(file_label), entry_label(picture, root[i])}));
    recipes.push_back(read_recipe(entry, picture));
  }
  return recipes;
}

// Accepts a single file or a folder. In a folder it takes the .json files directly inside, not
// those in subfolders.
std::vector<CarRecipe> load_recipes(const std::filesystem::path& path) {
  if (!std::filesystem::is_directory(path)) {
    return parse_recipes(read_text(path), path.filename().string());
  }
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(path)) {
    if (item.path().extension() == ".json") files.push_back(item.path());
  }
  // A directory may be listed in any order, but the picture numbers depend on it, so the files are
  // sorted. The order is by text: cars_10.json comes before cars_2.json.
  std::sort(files.begin(), files.end());
  if (files.empty()) throw RecipeError(path.string() + ": the folder holds no .json recipe files");
  std::vector<CarRecipe> recipes;
  for (const auto& file : files) {
    // Numbering goes on from the files already read: after 20 cars the next file must start with
    // picture 21.
    std::vector<CarRecipe> more = parse_recipes(read_text(file), file.filename().string(),
                                                static_cast<int>(recipes.size()) + 1);
    recipes.insert(recipes.end(), more.begin(), more.end());
  }
  return recipes;
}

}  // namespace zarvella::art
