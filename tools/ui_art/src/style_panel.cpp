/*
 * Paints a framed panel from the outside in: a shadow, a metal rim, a thin dark line and the face,
 * then the title areas and wells on top. The rim and the line are filled as whole shapes, and each
 * smaller shape painted over them leaves just a band showing, so the order of the steps matters.
 * Sizes come from the job's fields, and the body is shrunk first to leave room for the shadow.
 */
#include <algorithm>

#include "canvas.hpp"
#include "paint.hpp"
#include "shadow.hpp"
#include "styles.hpp"

namespace zarvella::ui_art {

namespace {

void drawRim(cairo_t* cr, Box body, double radius, Colour rim) {
  roundedRect(cr, body, radius);
  Pattern metal = linearPattern(0, body.y, 0, body.y + body.h);
  addStop(metal.get(), 0, lighten(rim, 0.45));
  addStop(metal.get(), 0.18, rim);
  addStop(metal.get(), 0.8, darken(rim, 0.25));
  addStop(metal.get(), 1, darken(rim, 0.45));
  cairo_set_source(cr, metal.get());
  cairo_fill(cr);
}

// Faint streaks running across the face, the speed motif of the whole game.
void drawStreaks(cairo_t* cr, Box face, double alpha) {
  if (alpha <= 0) return;
  cairo_set_line_width(cr, 1);
  // Starts one face height to the left because the streaks lean right by 0.6 of it; starting at
  // the edge would leave the upper left corner bare. What sticks out is cut by the clip set in
  // drawFace.
  for (double x = face.x - face.h; x < face.x + face.w; x += 26) {
    cairo_move_to(cr, x, face.y + face.h);
    cairo_line_to(cr, x + face.h * 0.6, face.y);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_stroke(cr);
}

void drawFace(cairo_t* cr, Box face, double radius, const Params& p) {
  SavedState saved(cr);
  roundedRect(cr, face, radius);
  fillDown(cr, face, p.colour("face_top"), p.colour("face_bottom"));
  roundedRect(cr, face, radius);
  // Holds the glow, streaks and sheen inside the rounded corners until the saved state comes back.
  // The glow is centred on the top edge, so without the clip it would spill over the rim.
  cairo_clip(cr);
  paintGlow(cr, centreX(face), face.y, std::max(face.w, face.h) * 0.7,
            withAlpha(lighten(p.colour("face_top"), 0.3), 0.35));
  drawStreaks(cr, face, p.number("streaks"));
  cairo_rectangle(cr, face.x, face.y, face.w, face.h * 0.35);
  fillDown(cr, {face.x, face.y, face.w, face.h * 0.35}, {1, 1, 1, 0.1}, {1, 1, 1, 0});
}

void drawTitleArea(cairo_t* cr, Box area, Colour colour, Colour rim) {
  SavedState saved(cr);
  // Low areas get fully round ends: a height of 20 gives a radius of 10, and from 32 up it stays
  // at 16.
  double radius = std::min(16.0, area.h / 2);
  Shape outline = [&](cairo_t* c) { roundedRect(c, area, radius); };
  dropShadow(cr, outline, {0, 2, 6, {0, 0, 0, 0.35}});
  roundedRect(cr, area, radius);
  fillDown(cr, area, lighten(colour, 0.12), darken(colour, 0.1));
  innerShadow(cr, outline, {0, -3, 8, withAlpha(lighten(colour, 0.5), 0.35)});
  // Half the 1.5 line width, so the outer side of the stroke meets the edge of the area instead of
  // passing it.
  roundedRect(cr, inset(area, 0.75), radius);
  setSource(cr, withAlpha(rim, 0.55));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawPanel(cairo_t* cr, const ArtJob& job, int) {
  const Params& p = job.params;
  double margin = std::max(2.0, p.number("shadow_blur") * 0.8);
  double offset = p.number("shadow_offset");
  // The offset comes off the height so the lowered shadow keeps its margin. For a 200 by 100 job
  // with blur 10 and offset 6, the margin is 8 and the body is 184 by 78; it ends at 86 and its
  // shadow, before blurring, at 92.
  Box body{margin, margin, job.width - 2 * margin, job.height - 2 * margin - offset};
  double radius = p.number("radius");
  Shape outline = [&](cairo_t* c) { roundedRect(c, body, radius); };
  dropShadow(cr, outline,
             {0, offset, p.number("shadow_blur"), {0, 0, 0.02, p.number("shadow_opacity")}});
  drawRim(cr, body, radius, p.colour("rim"));
  double rimWidth = p.number("rim_width");
  Box line = inset(body, rimWidth);
  roundedRect(cr, line, radius - rimWidth);
  setSource(cr, darken(p.colour("face_bottom"), 0.5));
  cairo_fill(cr);
  // Taking each inset off the radius keeps the corners parallel: radius 12 with a rim of 4 gives 8
  // for the line and 6.5 for the face. The face radius stops at 0 when the insets use it up.
  drawFace(cr, inset(line, 1.5), std::max(0.0, radius - rimWidth - 1.5), p);
  // Places are resolved against the whole picture, shadow margin included, not against the body.
  // Wells come second, so they cover a title area they overlap.
  for (Box area : p.boxes("title_area")) {
    drawTitleArea(cr, resolvePlace(area, job.width, job.height), p.colour("title_face"),
                  p.colour("rim"));
  }
  for (Box well : p.boxes("wells")) {
    paintWell(cr, resolvePlace(well, job.width, job.height), 10, p.colour("well_colour"));
  }
}

}  // namespace

Style panelStyle() {
  static constexpr FieldRule kFields[] = {
      {"face_top", FieldKind::Colour},
      {"face_bottom", FieldKind::Colour},
      {"rim", FieldKind::Colour},
      {"rim_width", FieldKind::Number, 0, 20},
      {"radius", FieldKind::Number, 0, 200},
      {"shadow_opacity", FieldKind::Number, 0, 1},
      {"shadow_blur", FieldKind::Number, 0, 40},
      {"shadow_offset", FieldKind::Number, 0, 30},
      {"streaks", FieldKind::Number, 0, 1},
      {"title_face", FieldKind::Colour},
      {"title_area", FieldKind::Boxes},
      {"wells", FieldKind::Boxes},
      {"well_colour", FieldKind::Colour},
  };
  return {"panel", kFields, drawPanel};
}

}  // namespace zarvella::ui_art
