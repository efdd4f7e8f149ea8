/*
 * Gathers the styles into one list, built afresh on each call; a style function left out of it is
 * missing from the result.
 */
#include "styles.hpp"

namespace zarvella::ui_art {

std::vector<Style> allStyles() {
  return {buttonStyle(),   panelStyle(), cardStyle(),    backgroundStyle(), shadeStyle(),
          scoreBarStyle(), frameStyle(), stickerStyle(), starGaugeStyle(),  barGaugeStyle(),
          loaderStyle(),   markStyle(),  logoStyle(),    splashStyle(),     lightStyle(),
          advertStyle(),   promoStyle()};
}

}  // namespace zarvella::ui_art
