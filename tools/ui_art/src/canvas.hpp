/*
 * Gives cairo's surfaces, contexts and patterns single owners and pairs each save with a restore.
 * Releasing drops one reference; a context holds its own to its surface and source, so these
 * pointers may go in any order.
 */
#pragma once

#include <cairo.h>

#include <memory>

namespace zarvella::ui_art {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternRelease>;

// A cleared image of that many pixels.
Surface makeSurface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
Context makeContext(cairo_surface_t* surface);
Pattern linearPattern(double x0, double y0, double x1, double y1);
Pattern radialPattern(double cx, double cy, double r0, double r1);

// Keeps the drawing state of one step from leaking into the next.
class SavedState {
 public:
  // The context must outlive this object, and guards must end in reverse order. The current path
  // isn't part of what cairo saves.
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* cr_;
};

}  // namespace zarvella::ui_art
