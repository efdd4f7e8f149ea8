/*
 * Typed readers over one lookup: a name that is absent or holds another type gives an empty value,
 * such as 0 or false, not an error.
 */
#include "params.hpp"

namespace zarvella::ui_art {

Colour Params::colour(std::string_view name) const {
  return get<Colour>(name);
}

double Params::number(std::string_view name) const {
  return get<double>(name);
}

bool Params::flag(std::string_view name) const {
  return get<bool>(name);
}

std::string Params::choice(std::string_view name) const {
  return get<std::string>(name);
}

std::vector<Box> Params::boxes(std::string_view name) const {
  return get<std::vector<Box>>(name);
}

}  // namespace zarvella::ui_art
