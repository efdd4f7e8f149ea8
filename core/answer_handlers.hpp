#pragma once

#include <string_view>

#include "core/handler.hpp"

namespace zarvella {

// The answer handler of each answer button: the correct answer removes all four, and the next
// level registers them again.
struct AnswerHandler {
  std::string_view button;
  Handler handler;
};

inline constexpr AnswerHandler kAnswerHandlers[] = {
    {"varianta_corecta", Handler::variante},
    {"varianta_gresita1", Handler::variante_gresiteunu},
    {"varianta_gresita2", Handler::variante_gresitedoi},
    {"varianta_gresita3", Handler::variante_gresitetrei},
};

}  // namespace zarvella
