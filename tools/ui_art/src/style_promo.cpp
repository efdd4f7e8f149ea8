/*
 * Paints an advert band in one of two layouts chosen by the shape of the job: a tall one with the
 * headline above the cars, and a low one with them side by side. Both share the accent border, the
 * glossy face and the play badge at the right. The clip to the face stays on until the drawing
 * returns, so the text, cars and badge are cut to it as well.
 */
#include <algorithm>

#include "body.hpp"
#include "canvas.hpp"
#include "car_silhouette.hpp"
#include "icons.hpp"
#include "layer.hpp"
#include "paint.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

void headline(cairo_t* cr, double x, double cy, double size, Colour accent) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, "MORE GAMES", &ink);
  // Centres the ink itself on cy. The bearing is negative for ink above the baseline: with cy 50,
  // bearing -30 and height 30, the baseline is 65 and the ink spans 35 to 65.
  double y = cy - ink.y_bearing - ink.height / 2;
  // The dark copy goes first and a little lower, so it shows as an edge under the white text.
  cairo_move_to(cr, x, y + size * 0.06);
  setSource(cr, darken(accent, 0.6));
  cairo_show_text(cr, "MORE GAMES");
  cairo_move_to(cr, x, y);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, "MORE GAMES");
}

void carRow(cairo_t* cr, Box row, const Params& p) {
  Colour colours[] = {p.colour("car_a"), p.colour("car_b"), p.colour("car_c")};
  // Three cars at steps of 1.1 widths need 3.2 widths, which row.w / 3.3 allows for, and row.h *
  // 2.5 keeps the height of 0.4 widths within the row. A 330 by 30 row gives cars 75 wide and 30
  // high, at 0, 82.5 and 165.
  double carW = std::min(row.w / 3.3, row.h * 2.5);
  double carH = carW * 0.4;
  for (int i = 0; i < 3; ++i) {
    Box car{row.x + i * carW * 1.1, row.y + row.h - carH, carW, carH};
    paintLifted(cr,
                [&](cairo_t* c) {
                  paintCar(c, car, {colours[i], {0.1, 0.16, 0.3, 1}, {0.05, 0.06, 0.1, 1}});
                },
                {0, 2, 3, {0, 0, 0, 0.5}});
  }
}

// A sample promotion for the publisher's other games: a glossy band with a headline, a row of
// little cars and a play badge.
void drawPromo(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  Box body = inset({0, 0, job.width, job.height}, 3);
  // The body ends 2 higher to make room for the shadow, which is dropped by 2.
  body.h -= 2;
  double radius = std::min(p.number("radius"), body.h / 2);
  Shape outline = [&](cairo_t* c) { roundedRect(c, body, radius); };
  dropShadow(cr, outline, {0, 2, 4, {0, 0, 0, 0.5}});
  roundedRect(cr, body, radius);
  // The accent fills the whole body; the face painted over it leaves a border 2.5 wide.
  fillDown(cr, body, lighten(p.colour("accent"), 0.3), darken(p.colour("accent"), 0.3));
  Box face = inset(body, 2.5);
  SavedState saved(cr);
  roundedRect(cr, face, radius - 2.5);
  fillDown(cr, face, p.colour("face_top"), p.colour("face_bottom"));
  roundedRect(cr, face, radius - 2.5);
  cairo_clip(cr);
  paintGlow(cr, face.x + face.w * 0.75, centreY(face), face.h * 1.2, {1, 1, 1, 0.12});
  cairo_rectangle(cr, face.x, face.y, face.w, face.h * 0.45);
  fillDown(cr, {face.x, face.y, face.w, face.h * 0.45}, {1, 1, 1, 0.2}, {1, 1, 1, 0.02});
  // Tall means higher than a quarter of the width: 400 by 120 passes, as 120 is above 100, while
  // 728 by 90 takes the low layout.
  bool banner = job.height > job.width * 0.25;
  double badge = std::min(face.h * (banner ? 0.36 : 0.7), 70.0);
  Box play{face.x + face.w - badge - face.h * 0.12, centreY(face) - badge / 2, badge, badge};
  if (banner) {
    headline(cr, face.x + 26, face.y + face.h * 0.26, face.h * 0.2, p.colour("accent"));
    carRow(cr, {face.x + 26, face.y + face.h * 0.45, face.w * 0.62, face.h * 0.45}, p);
    // Moves the badge below the middle, beside the cars rather than the headline; its x and size
    // stay as set above.
    play.y = face.y + face.h * 0.58 - badge / 2;
  } else {
    headline(cr, face.x + 22, centreY(face), face.h * 0.36, p.colour("accent"));
    carRow(cr, {face.x + face.w * 0.5, face.y + face.h * 0.18, face.w * 0.3, face.h * 0.7}, p);
  }
  drawGlossyBody(cr, play, {p.colour("accent"), 0, 0.4, 0.7, {0, 2, 4, {0, 0, 0, 0.5}}});
  paintIcon(cr, "play", centreX(play) + badge * 0.04, centreY(play), badge * 0.42,
            {{1, 1, 1, 1}, 1});
}

}  // namespace

Style promoStyle() {
  static constexpr FieldRule kFields[] = {
      {"face_top", FieldKind::Colour},       {"face_bottom", FieldKind::Colour},
      {"accent", FieldKind::Colour},         {"car_a", FieldKind::Colour},
      {"car_b", FieldKind::Colour},          {"car_c", FieldKind::Colour},
      {"radius", FieldKind::Number, 0, 100},
  };
  return {"promo", kFields, drawPromo};
}

}  // namespace zarvella::ui_art
