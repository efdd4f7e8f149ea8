/*
 * Paints the logo from a box and a look, with positions and most sizes taken as shares of the box.
 * paintLogo wraps three painters in one callback for paintLifted, so swoosh, car and letters share
 * a single shadow. They run from back to front. The lettering is measured once, then its path is
 * rebuilt whenever it must move or has been used up.
 */
#include "logo.hpp"

#include <algorithm>

#include "canvas.hpp"
#include "car_silhouette.hpp"
#include "layer.hpp"
#include "paint.hpp"

namespace zarvella::ui_art {

namespace {

constexpr const char* kName = "ZARVELLA";

struct Lettering {
  double size = 0;
  double x = 0;
  double baseline = 0;
};

// Measures the name at size 100 and scales from there to make its ink 88% of the box's width. For
// a box 500 wide and ink 550 wide the size is 80. The font face chosen here stays set on the
// context, and letteringPath relies on it.
Lettering fitLettering(cairo_t* cr, Box box) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, kName, &ink);
  Lettering lettering;
  lettering.size = 100 * box.w * 0.88 / ink.width;
  double scale = lettering.size / 100;
  lettering.x = centreX(box) - (ink.x_bearing + ink.width / 2) * scale;
  lettering.baseline = box.y + box.h * 0.76;
  return lettering;
}

void letteringPath(cairo_t* cr, const Lettering& lettering, double skew, double dy) {
  cairo_save(cr);
  cairo_translate(cr, 0, lettering.baseline + dy);
  cairo_matrix_t lean;
  cairo_matrix_init(&lean, 1, 0, -skew, 1, 0, 0);
  cairo_transform(cr, &lean);
  cairo_set_font_size(cr, lettering.size);
  cairo_move_to(cr, lettering.x, 0);
  cairo_text_path(cr, kName);
  cairo_restore(cr);
}

void paintLettering(cairo_t* cr, Box box, const LogoLook& look) {
  Lettering lettering = fitLettering(cr, box);
  double depth = lettering.size * 0.08;
  double outline = lettering.size * 0.17;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (double dy : {depth, 0.0}) {
    letteringPath(cr, lettering, look.skew, dy);
    setSource(cr, look.outline);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  }
  // Stacks copies from the deepest up, one unit apart. At size 100 the depth is 8, so dy runs from
  // 8 to 1 and the mix share from 0 to 0.875.
  for (double dy = depth; dy > 0; dy -= 1) {
    letteringPath(cr, lettering, look.skew, dy);
    setSource(cr, mix(darken(look.depth, 0.35), look.depth, 1 - dy / depth));
    cairo_fill(cr);
  }
  double top = lettering.baseline - lettering.size * 0.74;
  Box letters{box.x, top, box.w, lettering.size * 0.74};
  letteringPath(cr, lettering, look.skew, 0);
  Pattern gold = linearPattern(0, letters.y, 0, letters.y + letters.h);
  addStop(gold.get(), 0, lighten(look.fillTop, 0.5));
  addStop(gold.get(), 0.45, look.fillTop);
  addStop(gold.get(), 0.55, look.fillBottom);
  addStop(gold.get(), 1, darken(look.fillBottom, 0.15));
  cairo_set_source(cr, gold.get());
  // Keeps the path, because the clip below needs the same letters.
  cairo_fill_preserve(cr);
  SavedState saved(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, box.x, letters.y - 4, box.w, letters.h * 0.46);
  fillDown(cr, {box.x, letters.y - 4, box.w, letters.h * 0.46}, {1, 1, 1, 0.55}, {1, 1, 1, 0.12});
  // The clip and the fill used up the earlier paths, so the letters are laid again. The clip still
  // holds, hiding the outer half of this stroke.
  letteringPath(cr, lettering, look.skew, 0);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.6);
  cairo_set_line_width(cr, std::max(1.0, lettering.size * 0.025));
  cairo_stroke(cr);
}

// The racing car and the streaks it leaves, above the name.
void paintCarLine(cairo_t* cr, Box box, const LogoLook& look) {
  double carW = box.w * 0.36;
  double carH = carW * 0.4;
  Box car{box.x + box.w * 0.54, box.y + box.h * 0.07, carW, carH};
  // The middle streak is the longest: the lengths are 0.30, 0.36, 0.42, 0.36 and 0.30 of the box's
  // width.
  for (int i = 0; i < 5; ++i) {
    double y = car.y + carH * (0.22 + i * 0.15);
    double length = box.w * (0.42 - std::abs(i - 2) * 0.06);
    double right = car.x + carW * 0.12;
    Pattern streak = linearPattern(right - length, 0, right, 0);
    addStop(streak.get(), 0, withAlpha(look.speed, 0));
    addStop(streak.get(), 1, look.speed);
    roundedRect(cr, {right - length, y, length, std::max(2.0, carH * 0.06)}, 2);
    cairo_set_source(cr, streak.get());
    cairo_fill(cr);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  carBodyPath(cr, car);
  setSource(cr, look.outline);
  cairo_set_line_width(cr, std::max(3.0, carH * 0.1));
  cairo_stroke(cr);
  paintCar(cr, car, {look.car, darken(look.outline, 0.1), darken(look.outline, 0.3)});
}

// A streak of light under the name, thin at the left and widening to the right.
void paintSwoosh(cairo_t* cr, Box box, const LogoLook& look) {
  double y = box.y + box.h * 0.86;
  double left = box.x + box.w * 0.04;
  double right = box.x + box.w * 0.97;
  cairo_move_to(cr, left, y + box.h * 0.035);
  cairo_curve_to(cr, box.x + box.w * 0.4, y + box.h * 0.01, box.x + box.w * 0.75, y - box.h * 0.02,
                 right, y - box.h * 0.1);
  cairo_curve_to(cr, box.x + box.w * 0.8, y + box.h * 0.03, box.x + box.w * 0.4, y + box.h * 0.06,
                 left, y + box.h * 0.035);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setSource(cr, withAlpha(look.outline, 0.9));
  cairo_set_line_width(cr, std::max(2.0, box.h * 0.018));
  cairo_stroke_preserve(cr);
  Pattern swoosh = linearPattern(left, 0, right, 0);
  addStop(swoosh.get(), 0, withAlpha(look.swoosh, 0));
  addStop(swoosh.get(), 0.5, look.swoosh);
  addStop(swoosh.get(), 1, lighten(look.swoosh, 0.6));
  cairo_set_source(cr, swoosh.get());
  cairo_fill(cr);
}

}  // namespace

// Values go by position and must keep the order of LogoLook's members; two swapped colours would
// still compile.
LogoLook logoLook(const Params& p) {
  return {p.colour("fill_top"), p.colour("fill_bottom"), p.colour("outline"),
          p.colour("depth"),    p.colour("car_colour"),  p.colour("speed_colour"),
          p.colour("swoosh"),   p.number("skew"),        p.number("shadow_opacity")};
}

void paintLogo(cairo_t* cr, Box box, const LogoLook& look) {
  Painter logo = [&](cairo_t* c) {
    paintSwoosh(c, box, look);
    paintCarLine(c, box, look);
    paintLettering(c, box, look);
  };
  paintLifted(cr, logo, {0, box.h * 0.025, box.h * 0.04, {0, 0, 0.02, look.shadowOpacity}});
}

}  // namespace zarvella::ui_art
