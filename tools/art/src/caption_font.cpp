#include "caption_font.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace zarvella::art {

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The FreeType face must live as long as cairo keeps the font face (cairo
// may cache it past our own reference), so cairo frees it for us.
struct FreeTypeFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

void release_font(void* data) {
  auto* font = static_cast<FreeTypeFont*>(data);
  if (font->face != nullptr) FT_Done_Face(font->face);
  if (font->library != nullptr) FT_Done_FreeType(font->library);
  delete font;
}

cairo_font_face_t* open_dejavu() {
  auto* font = new FreeTypeFont;
  if (FT_Init_FreeType(&font->library) != 0 ||
      FT_New_Face(font->library, kDejaVuSans, 0, &font->face) != 0) {
    release_font(font);
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(font->face, 0);
  static const cairo_user_data_key_t key{};
  if (cairo_font_face_set_user_data(face, &key, font, release_font) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    release_font(font);
    return nullptr;
  }
  return face;
}

}  // namespace

CaptionFont::CaptionFont() : face_(open_dejavu()) {}

CaptionFont::~CaptionFont() {
  if (face_ != nullptr) cairo_font_face_destroy(face_);
}

void CaptionFont::select(cairo_t* cr, double size) const {
  if (face_ != nullptr) {
    cairo_set_font_face(cr, face_);
  } else {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_set_font_size(cr, size);
}

}  // namespace zarvella::art
