/*
 * Draws one picture of a button in any of its states. The picture number is first turned into a
 * ButtonFrame of amounts, mostly from 0 to 1, and the later steps read those amounts instead of
 * the number. The body box is placed next, then a hover glow, the glossy body, the icon and the
 * tick badge are painted over one another. Space for the shadow and the hover lift is set aside in
 * each picture, so the body keeps its size from one to the next.
 */
#include <algorithm>

#include "body.hpp"
#include "canvas.hpp"
#include "icons.hpp"
#include "layer.hpp"
#include "motion.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

// What one picture of a button shows. Pictures: 1 normal, 2 pointer over, 3 used (or 3..n the
// button being used, resting on n); a toggle has 1 off and 2 on.
struct ButtonFrame {
  // Share of the recipe's hover_lift by which the body is raised.
  double lift = 0;
  double hover = 0;
  // How far the button is spent; it drives both the dimming of the face and the greying of the
  // icon.
  double used = 0;
  double tick = 0;
  double flash = 0;
  double iconOn = 1;
};

// Turns a picture number into amounts. A toggle returns early, so it gets no hover, flash or tick,
// and its off picture is shown 0.3 used. With exactly 3 pictures the third is the finished state
// at once; with more, pictures 3 to count play the change.
ButtonFrame frameFor(int picture, int count, bool toggle) {
  ButtonFrame frame;
  if (toggle) {
    frame.iconOn = picture >= 2 ? 1 : 0;
    frame.used = picture >= 2 ? 0 : 0.3;
    return frame;
  }
  if (picture == 2) frame.hover = frame.lift = 1;
  if (picture >= 3) {
    double t = count > 3 ? progress(picture, 3, count) : 1;
    // A quick burst that fades with the square and is cut at the halfway point: 1 at t = 0, about
    // 0.56 at 0.25, and 0 from 0.5.
    frame.flash = count > 3 ? (1 - t) * (1 - t) * (t < 0.5 ? 1 : 0) : 0;
    frame.used = count > 3 ? smoothstep(0.1, 0.75, t) : 1;
    frame.iconOn = 1 - frame.used;
    // The tick starts six tenths of the way through. Multiplying before dividing keeps the integer
    // result close: 13 pictures start it at 9, and 8 start it at 6.
    frame.tick = count > 3 ? popOut(progress(picture, 3 + (count - 3) * 6 / 10, count), 1.7) : 1;
  }
  return frame;
}

// Reserves the lift above and the shadow offset below. With height 80, blur 10, lift 4 and offset
// 5, the margin is 7 and the body is 57 high from y 11, or from y 7 when hovered.
Box bodyBox(const ArtJob& job, const ButtonFrame& frame) {
  const Params& p = job.params;
  double margin = std::max(2.0, p.number("shadow_blur") * 0.7);
  double liftRoom = p.number("hover_lift");
  Box body{margin, margin + liftRoom, job.width - 2 * margin,
           job.height - 2 * margin - liftRoom - p.number("shadow_offset")};
  body.y -= frame.lift * liftRoom;
  if (p.choice("shape") == "round") {
    double side = std::min(body.w, body.h);
    body = {centreX(body) - side / 2, body.y + (body.h - side) / 2, side, side};
  }
  return body;
}

void drawTickBadge(cairo_t* cr, Box body, double scale, Colour colour) {
  if (scale <= 0) return;
  double full = std::min(body.h * 0.24, 18.0);
  double r = full * scale;
  // The centre follows the full size, not the current one, so the badge grows in place instead of
  // sliding.
  double cx = body.x + body.w - full * 0.95;
  double cy = body.y + full * 0.95;
  Shape disc = [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * kPi); };
  dropShadow(cr, disc, {0, 1.5, 3, {0, 0, 0, 0.45}});
  disc(cr);
  Pattern fill = linearPattern(0, cy - r, 0, cy + r);
  addStop(fill.get(), 0, lighten(colour, 0.35));
  addStop(fill.get(), 1, darken(colour, 0.2));
  cairo_set_source(cr, fill.get());
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, std::max(1.5, r * 0.16));
  cairo_stroke(cr);
  paintIcon(cr, "tick", cx, cy + r * 0.04, r * 1.15, {{1, 1, 1, 1}, 1});
}

void drawIcon(cairo_t* cr, const ArtJob& job, Box body, const ButtonFrame& frame, Colour face) {
  const Params& p = job.params;
  std::string icon = p.choice("icon");
  if (icon == "none") return;
  double size = body.h * p.number("icon_size");
  double cx = centreX(body);
  // The centre stays the default; the sides are measured by body height, so the icon's inset
  // doesn't depend on the button's width.
  if (p.choice("icon_side") == "left") cx = body.x + body.h * 0.62;
  if (p.choice("icon_side") == "right") cx = body.x + body.w - body.h * 0.62;
  double cy = centreY(body);
  if (frame.flash > 0) {
    Pattern burst = radialPattern(cx, cy, 0, size * 0.9);
    addStop(burst.get(), 0, {1, 0.97, 0.8, 0.9 * frame.flash});
    addStop(burst.get(), 1, {1, 0.9, 0.5, 0});
    cairo_set_source(cr, burst.get());
    // Painting the whole surface is fine here because the burst is fully transparent from its
    // outer radius on.
    cairo_paint(cr);
  }
  Colour colour = mix(p.colour("icon_colour"), {0.75, 0.77, 0.8, 1}, frame.used * 0.8);
  IconLook look{colour, frame.iconOn};
  // The minimums keep a shadow visible under small icons: at size 20 the offset is 1, not 0.8.
  ShadowLook shadow{0, std::max(1.0, size * 0.04), std::max(2.0, size * 0.08),
                    withAlpha(darken(face, 0.75), 0.55)};
  paintLifted(
      cr, [&](cairo_t* c) { paintIcon(c, icon, cx, cy, size, look); }, shadow);
}

void drawButton(cairo_t* cr, const ArtJob& job, int picture) {
  const Params& p = job.params;
  ButtonFrame frame = frameFor(picture, job.pictures, p.flag("toggle"));
  Box body = bodyBox(job, frame);
  Colour face = lighten(p.colour("face"), frame.hover * p.number("hover_lighten"));
  double dim = frame.used * p.number("used_dim");
  face = mix(face, p.colour("used_face"), dim);
  double lift = frame.lift * p.number("hover_lift");
  // The lift is added to the shadow's offset as well as taken from the body's y, so the shadow
  // stays put while the body rises, only softer.
  BodyLook look{face,
                p.choice("shape") == "round" ? 0 : p.number("radius"),
                p.number("rim_darken"),
                p.number("gloss") * (1 - dim * 0.5),
                {0,
                 p.number("shadow_offset") + lift,
                 p.number("shadow_blur") + lift,
                 {0, 0, 0.04, p.number("shadow_opacity")}}};
  // Painted before the body, so only the part that spreads past the outline is seen at full
  // strength.
  if (frame.hover > 0) {
    Shape halo = [&](cairo_t* c) { roundedRect(c, body, bodyRadius(body, look.radius)); };
    dropShadow(cr, halo, {0, 0, p.number("shadow_blur") * 1.6, withAlpha(lighten(face, 0.4), 0.5)});
  }
  drawGlossyBody(cr, body, look);
  drawIcon(cr, job, body, frame, face);
  drawTickBadge(cr, body, frame.tick, p.colour("tick_colour"));
}

}  // namespace

Style buttonStyle() {
  static constexpr FieldRule kFields[] = {
      {"shape", FieldKind::Choice, 0, 0, "pill tile round"},
      {"face", FieldKind::Colour},
      {"radius", FieldKind::Number, 0, 200},
      {"rim_darken", FieldKind::Number, 0, 1},
      {"gloss", FieldKind::Number, 0, 1},
      {"shadow_opacity", FieldKind::Number, 0, 1},
      {"shadow_blur", FieldKind::Number, 0, 40},
      {"shadow_offset", FieldKind::Number, 0, 30},
      {"hover_lighten", FieldKind::Number, 0, 1},
      {"hover_lift", FieldKind::Number, 0, 20},
      {"icon", FieldKind::Choice, 0, 0, kIconChoices},
      {"icon_colour", FieldKind::Colour},
      {"icon_side", FieldKind::Choice, 0, 0, "left center right"},
      {"icon_size", FieldKind::Number, 0.1, 1.5},
      {"used_dim", FieldKind::Number, 0, 1},
      {"used_face", FieldKind::Colour},
      {"tick_colour", FieldKind::Colour},
      {"toggle", FieldKind::Flag},
  };
  return {"button", kFields, drawButton};
}

}  // namespace zarvella::ui_art
