/*
 * Paints a glossy shape from back to front: shadow, rim, face, highlights and a thin light line.
 * Each layer covers the inner part of the one before, so the rim is simply what the smaller face
 * leaves visible, and the order can't be changed. drawGlossyBody sets a path, and paintVertical
 * fills and clears it.
 */
#include "body.hpp"

#include <algorithm>

#include "canvas.hpp"

namespace zarvella::ui_art {

namespace {

// Fills the path the caller has set; the box only places the gradient.
void paintVertical(cairo_t* cr, Box box, Colour top, Colour middle, Colour bottom) {
  Pattern gradient = linearPattern(0, box.y, 0, box.y + box.h);
  addStop(gradient.get(), 0, top);
  addStop(gradient.get(), 0.5, middle);
  addStop(gradient.get(), 1, bottom);
  cairo_set_source(cr, gradient.get());
  cairo_fill(cr);
}

// The glassy highlight over the top half, and the faint light bounced up into the bottom edge.
void drawGloss(cairo_t* cr, Box face, double radius, const BodyLook& look) {
  SavedState saved(cr);
  roundedRect(cr, face, radius);
  // Holds both highlights inside the face until the saved state is restored on return.
  cairo_clip(cr);
  double edge = std::max(1.5, std::min(face.w, face.h) * 0.06);
  Box shine{face.x + edge, face.y + edge * 0.6, face.w - 2 * edge, face.h * 0.5};
  roundedRect(cr, shine, std::max(0.0, radius - edge));
  Pattern highlight = linearPattern(0, shine.y, 0, shine.y + shine.h);
  addStop(highlight.get(), 0, withAlpha({1, 1, 1, 1}, 0.75 * look.gloss));
  addStop(highlight.get(), 1, withAlpha({1, 1, 1, 1}, 0.08 * look.gloss));
  cairo_set_source(cr, highlight.get());
  cairo_fill(cr);
  // The fill above cleared the path, so the face is outlined again.
  roundedRect(cr, face, radius);
  Pattern bounce = linearPattern(0, face.y + face.h * 0.6, 0, face.y + face.h);
  addStop(bounce.get(), 0, withAlpha(lighten(look.face, 0.5), 0));
  addStop(bounce.get(), 1, withAlpha(lighten(look.face, 0.5), 0.35 * look.gloss));
  cairo_set_source(cr, bounce.get());
  cairo_fill(cr);
}

}  // namespace

double bodyRadius(Box body, double radius) {
  // Corners can't be rounder than half the shorter side: for a body of 100 by 40, a radius of 0 or
  // 30 gives 20, while 8 stays 8.
  double half = std::min(body.w, body.h) / 2;
  return radius <= 0 ? half : std::min(radius, half);
}

void drawGlossyBody(cairo_t* cr, Box body, const BodyLook& look) {
  double radius = bodyRadius(body, look.radius);
  Shape outline = [&](cairo_t* c) { roundedRect(c, body, radius); };
  // A shadow colour with alpha 0 turns the shadow off.
  if (look.shadow.colour.a > 0) dropShadow(cr, outline, look.shadow);
  roundedRect(cr, body, radius);
  // The rim darkens downwards: a rimDarken of 0.4 gives 0.28 at the top, 0.4 in the middle and 0.5
  // at the bottom.
  paintVertical(cr, body, darken(look.face, look.rimDarken * 0.7),
                darken(look.face, look.rimDarken),
                darken(look.face, std::min(1.0, look.rimDarken * 1.25)));
  // 5% of the shorter side within limits: 40 gives 2, below 30 stays at 1.5 and above 80 at 4.
  double rim = std::clamp(std::min(body.w, body.h) * 0.05, 1.5, 4.0);
  Box face = inset(body, rim);
  double faceRadius = std::max(0.0, radius - rim);
  roundedRect(cr, face, faceRadius);
  paintVertical(cr, face, lighten(look.face, 0.3), look.face, darken(look.face, 0.14));
  drawGloss(cr, face, faceRadius, look);
  SavedState saved(cr);
  // The clip keeps the light line on the upper edge only.
  cairo_rectangle(cr, body.x, body.y, body.w, body.h * 0.45);
  cairo_clip(cr);
  roundedRect(cr, inset(face, 0.5), faceRadius);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace zarvella::ui_art
