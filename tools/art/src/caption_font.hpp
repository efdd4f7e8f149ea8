#pragma once

#include <cairo.h>

namespace zarvella::art {

// DejaVu Sans loaded straight from its file through FreeType, so accented
// car names (Citroën, Škoda) print the same on every machine. Falls back to
// the fontconfig family name if the file is missing.
class CaptionFont {
 public:
  CaptionFont();
  ~CaptionFont();
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  void select(cairo_t* cr, double size) const;

 private:
  cairo_font_face_t* face_ = nullptr;
};

}  // namespace zarvella::art
