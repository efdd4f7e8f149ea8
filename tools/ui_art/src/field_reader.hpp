#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "seam/expected.hpp"
#include "params.hpp"

namespace zarvella::ui_art {

using NamedColours = std::map<std::string, Colour, std::less<>>;

// Checks one recipe value against its field; the failure says what was wanted, the caller says
// where.
Expected<FieldValue> readField(const FieldRule& rule, const nlohmann::json& value,
                               const NamedColours& colours);

}  // namespace zarvella::ui_art
