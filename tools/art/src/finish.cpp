/*
 * Turns a finish into the cairo source used by whatever is filled next. flat_colour reduces a
 * finish to one colour. set_finish begins with that colour, or with three fixed tones for
 * materials such as chrome and glass, builds a vertical gradient and leaves it set on the context.
 * The tones run upwards, from the first stop at the bottom to the last at the top.
 */
#include <algorithm>

#include "car_drawing.hpp"
#include "colour.hpp"

namespace zarvella::art {

namespace {

// Paint lit from above: dark under the sills, bright along the shoulder, a little darker again
// on the roof as it turns away.
cairo_pattern_t* paint_pattern(const CarContext& c, Colour base) {
  const double h = c.recipe.height;
  // The shoulder as a fraction of the height. A shoulder of 0.84 on a car 1.4 high gives 0.6, so
  // the brightest stop sits at 0.6 and the plain base colour returns at 0.8. Once the fraction
  // passes 0.8, the min calls start holding the later stops at 1.0.
  const double s = c.recipe.shoulder / h;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  add_stop(p, 0.0, darker(base, 0.45));
  add_stop(p, s * 0.3, darker(base, 0.18));
  add_stop(p, s * 0.85, base);
  add_stop(p, s, lighter(base, 0.32));
  add_stop(p, std::min(1.0, s + 0.03), lighter(base, 0.08));
  add_stop(p, std::min(1.0, s + 0.2), base);
  add_stop(p, 1.0, darker(base, 0.12));
  return p;
}

cairo_pattern_t* band(double low, double high, Colour bottom, Colour middle, Colour top) {
  // The 0.01 floor keeps the gradient a real length when high equals or falls below low.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, low, 0, std::max(high, low + 0.01));
  add_stop(p, 0.0, bottom);
  add_stop(p, 0.5, middle);
  add_stop(p, 1.0, top);
  return p;
}

}  // namespace

Colour flat_colour(const CarContext& c, Finish finish) {
  switch (finish.fill) {
    case Fill::Paint:
      return c.recipe.paint;
    case Fill::Second:
      return c.recipe.second;
    case Fill::Shade:
      return darker(c.recipe.paint, 0.35);
    case Fill::Highlight:
      return lighter(c.recipe.paint, 0.4);
    case Fill::Dark:
      return rgb(0x17191c);
    case Fill::Chrome:
      return rgb(0xd9dde2);
    case Fill::Glass:
      return rgb(0x2a3542);
    case Fill::Lamp:
      return rgb(0xeef2f4);
    case Fill::Tail:
      return rgb(0xc4161c);
    case Fill::Amber:
      return rgb(0xf09a1a);
    case Fill::Canvas:
      return rgb(0x34322f);
    case Fill::Wood:
      return rgb(0x8a5a32);
    case Fill::Metal:
      return rgb(0xb4b8bd);
    case Fill::Custom:
      return finish.custom;
  }
  return c.recipe.paint;
}

void set_finish(const CarContext& c, Finish finish, double low, double high, bool front) {
  cairo_pattern_t* p = nullptr;
  const Colour flat = flat_colour(c, finish);
  switch (finish.fill) {
    case Fill::Paint:
    case Fill::Second:
    case Fill::Custom:
      // low and high play no part here: the gradient spans the whole car, so panels filled one by
      // one match at the same height.
      p = paint_pattern(c, front ? darker(flat, 0.16) : flat);
      break;
    case Fill::Shade:
    case Fill::Highlight:
    case Fill::Dark:
    case Fill::Canvas:
      p = band(low, high, darker(flat, 0.25), flat, lighter(flat, 0.12));
      break;
    case Fill::Chrome:
      p = band(low, high, rgb(0x7d838a), rgb(0xf4f6f8), rgb(0xa9aeb4));
      break;
    case Fill::Glass:
      p = front ? band(low, high, rgb(0x25303b), rgb(0x4f6273), rgb(0x8497a8))
                : band(low, high, rgb(0x161d25), rgb(0x2c3946), rgb(0x5d6f80));
      break;
    case Fill::Lamp:
      p = band(low, high, rgb(0xb9c2c8), rgb(0xfdfdfc), rgb(0xd9e0e4));
      break;
    case Fill::Tail:
      p = band(low, high, rgb(0x7d0b10), rgb(0xe0242b), rgb(0xa3141a));
      break;
    case Fill::Amber:
      p = band(low, high, rgb(0xb86508), rgb(0xffb43c), rgb(0xd47e10));
      break;
    case Fill::Wood:
      p = band(low, high, rgb(0x5e3a1e), rgb(0x9a6a3e), rgb(0x74492a));
      break;
    case Fill::Metal:
      p = band(low, high, rgb(0x80858b), rgb(0xc9cdd1), rgb(0x9fa4aa));
      break;
  }
  // The context holds its own reference, so the local one can be dropped at once.
  cairo_set_source(c.cr, p);
  cairo_pattern_destroy(p);
}

}  // namespace zarvella::art
