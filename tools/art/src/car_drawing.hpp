#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "outline_points.hpp"
#include "view.hpp"
#include "zarvella/art/recipe.hpp"

// The drawing steps of a car, in the order picture.cpp calls them. The cairo user space is in
// metres with y up; pixel is one device pixel in metres, for hairlines.
namespace zarvella::art {

struct CarContext {
  cairo_t* cr;
  const CarRecipe& recipe;
  const View& view;
  double pixel;
  bool glassOnly = false;  // draw nothing but the glass, solid, for the mask of the windows
};

// A wheel as drawn: its centre on the picture, and whether the body stands in front of it.
struct PlacedWheel {
  Point centre;
  double radius = 0.0;
  bool far = false;      // on the far side, mostly hidden
  bool covered = false;  // behind a closed arch or under the body on the centre line
  Arch arch = Arch::Round;
};
std::vector<PlacedWheel> place_wheels(const CarContext& c);

void draw_car_shadow(const CarContext& c, const std::vector<PlacedWheel>& wheels);
void draw_hidden_wheels(const CarContext& c, const std::vector<PlacedWheel>& wheels);
void draw_body(const CarContext& c, const std::vector<PlacedWheel>& wheels);
// How deep across the car a swept outline runs, by height.
struct DepthSpan {
  std::function<double(double)> near;
  std::function<double(double)> far;
};
// The faces an outline sweeps out as it runs across the car, those the viewer sees.
void draw_sweep(const CarContext& c, const std::vector<Point>& model, const DepthSpan& depths,
                Finish finish, const std::vector<Surface>& surfaces);
void draw_body_sweep(const CarContext& c);
void draw_features(const CarContext& c, Layer layer);
// The far-side twins of side parts (mudguards, running boards), behind the body.
void draw_far_twins(const CarContext& c);
void draw_near_wheels(const CarContext& c, const std::vector<PlacedWheel>& wheels);

// The path of a polyline already on the picture's plane.
void polyline_path(cairo_t* cr, const std::vector<Point>& points, bool closed);
// The body's outline as drawn, for clipping parts to it.
std::vector<Point> body_points(const CarContext& c);

// Sets the source for a finish over parts spanning heights low to high.
void set_finish(const CarContext& c, Finish finish, double low, double high, bool front);
Colour flat_colour(const CarContext& c, Finish finish);

}  // namespace zarvella::art
