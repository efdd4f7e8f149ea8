#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zarvella::art::testing {

// A complete, valid recipe for one small saloon; tests break one field.
nlohmann::json sample_car(int picture);

// A JSON array of `count` valid cars, as text.
std::string sample_file(int count);

}  // namespace zarvella::art::testing
