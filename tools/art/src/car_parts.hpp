#pragma once

#include <vector>

#include "car_context.hpp"

// The drawing steps of a car, in the order picture.cpp calls them.
namespace zarvella::art {

void draw_car_shadow(const CarContext& c);
void draw_body(const CarContext& c);
void draw_glass(const CarContext& c);
void draw_panels(const CarContext& c);
void draw_lamps(const CarContext& c);
void draw_bumpers(const CarContext& c);
void draw_extras(const CarContext& c);
void draw_wheels(const CarContext& c);
void draw_separate_fenders(const CarContext& c);

// Window pillar positions at the belt line, front to back; doors line up
// with them.
struct WindowLayout {
    double front = 0.0;   // where the glass meets the A-pillar
    double rear = 0.0;    // where the glass ends at the back
    std::vector<double> pillars;
};
WindowLayout window_layout(const CarContext& c);

}  // namespace zarvella::art
