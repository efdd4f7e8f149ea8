#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "sample_recipe.hpp"
#include "zarvella/art/picture.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {
namespace {

using nlohmann::json;

CarRecipe recipe_from(const json& car)
{
    return parse_recipes(json::array({car}).dump(), "test.json").at(0);
}

// Renders into memory and keeps the pixels for checking.
class Picture {
public:
    explicit Picture(const CarRecipe& recipe)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight))
    {
        cairo_t* cr = cairo_create(surface_);
        draw_car_picture(cr, recipe);
        status_ = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_status_t status() const { return status_; }

    std::uint32_t at(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffffu;
    }

    // Share of pixels that differ from another picture.
    double difference(const Picture& other) const
    {
        int changed = 0;
        for (int y = 0; y < kPictureHeight; y += 2) {
            for (int x = 0; x < kPictureWidth; x += 2) changed += at(x, y) != other.at(x, y) ? 1 : 0;
        }
        return changed / (kPictureWidth * kPictureHeight / 4.0);
    }

private:
    cairo_surface_t* surface_;
    cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

TEST(CarPicture, SameRecipeGivesTheSamePicture)
{
    const CarRecipe recipe = recipe_from(testing::sample_car(1));
    const Picture first(recipe);
    const Picture second(recipe);
    EXPECT_EQ(first.difference(second), 0.0);
}

TEST(CarPicture, PaintColourShowsOnTheBodySide)
{
    json car = testing::sample_car(1);
    car["paint"]["colour"] = "#d01010";
    const Picture picture(recipe_from(car));
    // Middle of the car, halfway between sill and belt line.
    const std::uint32_t pixel = picture.at(kPictureWidth / 2, 330);
    const int red = (pixel >> 16) & 0xff;
    const int green = (pixel >> 8) & 0xff;
    EXPECT_GT(red, 2 * green) << std::hex << pixel;
}

TEST(CarPicture, TheCarCoversTheMiddleOfTheRoad)
{
    json car = testing::sample_car(1);
    const Picture with_car(recipe_from(car));
    car["body"]["height"] = 0.9;  // a much lower car leaves the upper body area to the sky
    car["body"]["tailHeight"] = 0.6;
    car["body"]["beltHeight"] = 0.6;
    car["body"]["bonnetHeight"] = 0.55;
    car["body"]["noseHeight"] = 0.5;
    car["body"]["roofLine"] = "open";
    const Picture low_car(recipe_from(car));
    EXPECT_GT(with_car.difference(low_car), 0.02);
}

// Every choice must render; a broken path or a bad pattern shows up as a
// cairo error state rather than a crash.
struct Variant {
    std::string name;
    json patch;
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class Variants : public ::testing::TestWithParam<Variant> {};

TEST_P(Variants, RenderCleanlyAndLookDifferent)
{
    const json base = testing::sample_car(1);
    json car = base;
    car.merge_patch(GetParam().patch);
    const Picture plain(recipe_from(base));
    const Picture changed(recipe_from(car));
    EXPECT_EQ(changed.status(), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(changed.difference(plain), 0.0005);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Variants,
    ::testing::Values(
        Variant{"Fastback", {{"body", {{"roofLine", "fastback"}}}}},
        Variant{"Squareback", {{"body", {{"roofLine", "squareback"}, {"roofLength", 2.0}}}}},
        Variant{"OpenWithFoldedTop", {{"body", {{"roofLine", "open"}, {"softTop", "folded"}}}}},
        Variant{"SoftTopUp", {{"body", {{"softTop", "up"}}}}},
        Variant{"SeparateFenders", {{"body", {{"fenders", "separate"}, {"groundClearance", 0.3}}},
                                    {"details", {{"runningBoards", true}, {"spareWheel", "side"}}}}},
        Variant{"Pickup", {{"style", "pickup"}}},
        Variant{"Vintage", {{"style", "vintage"}}},
        Variant{"WireWheels", {{"wheels", {{"rim", "wire"}, {"whitewall", true}}}}},
        Variant{"ArtilleryWheels", {{"wheels", {{"rim", "artillery"}, {"tread", true}}}}},
        Variant{"TurbineWheels", {{"wheels", {{"rim", "turbine"}}}}},
        Variant{"MeshWheels", {{"wheels", {{"rim", "mesh"}}}}},
        Variant{"HubcapWheels", {{"wheels", {{"rim", "hubcap"}}}}},
        Variant{"SteelWheels", {{"wheels", {{"rim", "steel"}}}}},
        Variant{"MultispokeWheels", {{"wheels", {{"rim", "multispoke"}}}}},
        Variant{"PodAndRoundLamps", {{"lights", {{"front", "pod"}, {"rear", "round"}}}}},
        Variant{"PopupAndSlimLamps", {{"lights", {{"front", "popup"}, {"rear", "slim"}}}}},
        Variant{"SlimAndVerticalLamps", {{"lights", {{"front", "slim"}, {"rear", "vertical"}}}}},
        Variant{"ChromeAndFins", {{"details", {{"bumpers", "chrome"}, {"chromeTrim", true}, {"tailFins", true}}}}},
        Variant{"BlackBumpersAndRack", {{"details", {{"bumpers", "black"}, {"roofRack", true}}}}},
        Variant{"WingAndScoop", {{"details", {{"spoiler", "wing"}, {"sideVents", "scoop"}, {"bonnetScoop", true}}}}},
        Variant{"WhaletailAndStrakes", {{"details", {{"spoiler", "whaletail"}, {"sideVents", "strakes"}}}}},
        Variant{"DucktailAndPortholes", {{"details", {{"spoiler", "ducktail"}, {"sideVents", "portholes"}}}}},
        Variant{"LipAndFenderVent", {{"details", {{"spoiler", "lip"}, {"sideVents", "fendervent"}}}}},
        Variant{"RearSpareAndFlares", {{"details", {{"spareWheel", "rear"}, {"archFlares", true}}}}},
        Variant{"WoodAndPipes", {{"details", {{"woodPanels", true}, {"sidePipes", true}, {"fenderSkirts", true}}}}},
        Variant{"FenderMirrorAndNumber", {{"details", {{"mirrors", "fender"}, {"raceNumber", 27}}}}},
        Variant{"TwoToneRoof", {{"paint", {{"second", "#ffffff"}, {"secondOn", "roof"}}}}},
        Variant{"TwoToneLower", {{"paint", {{"second", "#ffffff"}, {"secondOn", "lower"}}}}},
        Variant{"TwinStripes", {{"paint", {{"second", "#ffffff"}, {"secondOn", "twinStripes"}}}}},
        Variant{"StudioScene", {{"background", {{"scene", "studio"}}}}},
        Variant{"CityAtDusk", {{"background", {{"scene", "city"}, {"sky", "dusk"}}}}},
        Variant{"CoastAtSunset", {{"background", {{"scene", "coast"}, {"sky", "sunset"}}}}},
        Variant{"DesertMorning", {{"background", {{"scene", "desert"}, {"sky", "morning"}}}}},
        Variant{"SnowOvercast", {{"background", {{"scene", "snow"}, {"sky", "overcast"}}}}},
        Variant{"TrackForestMountains", {{"background", {{"scene", "track"}}}}},
        Variant{"Forest", {{"background", {{"scene", "forest"}}}}},
        Variant{"Mountains", {{"background", {{"scene", "mountains"}}}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvella::art
