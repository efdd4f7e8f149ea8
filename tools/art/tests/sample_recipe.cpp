/*
 * Builds valid car recipes for the tests, as a JSON object to alter or as text to parse. Both
 * forms come from the single literal below, so a changed measurement there reaches every caller.
 */
#include "sample_recipe.hpp"

namespace zarvella::art::testing {

nlohmann::json sample_car(int picture) {
  nlohmann::json car = nlohmann::json::parse(R"({
      "picture": 1, "car": "Test Saloon",
      "size": {"length": 4.4, "width": 1.7, "height": 1.42},
      "paint": {"colour": "#3366aa"},
      "wheels": {"rear": 1.0, "wheelbase": 2.6, "track": 1.45, "diameter": 0.62, "rim": "spokes"},
      "body": [[0.02, 0.3, 0.05], [0.0, 0.9, 0.1], [0.9, 0.95, 0.1], [1.3, 1.42, 0.2], [2.6, 1.42, 0.2],
               [3.2, 0.9, 0.1], [4.4, 0.8, 0.15], [4.38, 0.3, 0.05]],
      "section": [[0.9, 0.0], [1.42, 0.2]],
      "surfaces": [{"along": [2.6, 3.2], "heights": [0.9, 1.42], "fill": "glass", "pillar": 0.06}],
      "side": [{"shape": [[3.1, 0.95], [2.55, 1.37], [1.4, 1.37], [1.05, 0.95]], "fill": "glass"},
               {"line": [[2.2, 0.35], [2.2, 0.93]], "fill": "shade"}],
      "front": [{"circle": [0.6, 0.65, 0.08], "fill": "lamp", "mirror": true},
                {"grille": [[-0.4, 0.45], [0.4, 0.45], [0.4, 0.62], [-0.4, 0.62]], "count": 4}],
      "background": {"scene": "hills"}
    })");
  // Only the picture number differs between sample cars; the 1 in the literal is overwritten here.
  car["picture"] = picture;
  return car;
}

std::string sample_file(int count) {
  nlohmann::json cars = nlohmann::json::array();
  // Numbering starts at 1, so a count of 3 gives pictures 1, 2 and 3, and a count of 0 gives an
  // empty array.
  for (int picture = 1; picture <= count; ++picture) cars.push_back(sample_car(picture));
  return cars.dump(2);
}

}  // namespace zarvella::art::testing
