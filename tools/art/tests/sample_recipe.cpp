#include "sample_recipe.hpp"

namespace zarvella::art::testing {

nlohmann::json sample_car(int picture)
{
    nlohmann::json car = nlohmann::json::parse(R"({
      "picture": 1, "car": "Test Saloon", "style": "sedan",
      "body": {"length": 4.4, "height": 1.42, "wheelbase": 2.6, "frontOverhang": 0.8, "rearOverhang": 1.0,
               "groundClearance": 0.15, "bonnetLength": 1.25, "bonnetHeight": 0.88, "noseHeight": 0.8,
               "tailHeight": 0.92, "beltHeight": 0.92, "roofLine": "notchback", "roofLength": 1.3,
               "windscreenSlope": 45, "bootLength": 0.9, "roundness": 0.3},
      "wheels": {"diameter": 0.62, "rim": "spokes"},
      "paint": {"colour": "#3366aa"},
      "lights": {"front": "rectangular", "rear": "rectangular"},
      "background": {"scene": "hills"}
    })");
    car["picture"] = picture;
    return car;
}

std::string sample_file(int count)
{
    nlohmann::json cars = nlohmann::json::array();
    for (int picture = 1; picture <= count; ++picture) cars.push_back(sample_car(picture));
    return cars.dump(2);
}

}  // namespace zarvella::art::testing
