#pragma once

#include "style.hpp"

namespace zarvella::ui_art {

// Each style lives in its own file.
Style buttonStyle();
Style panelStyle();
Style cardStyle();
Style backgroundStyle();
Style shadeStyle();
Style scoreBarStyle();
Style frameStyle();
Style stickerStyle();
Style starGaugeStyle();
Style barGaugeStyle();
Style loaderStyle();
Style markStyle();
Style logoStyle();
Style splashStyle();
Style lightStyle();
Style advertStyle();
Style promoStyle();

}  // namespace zarvella::ui_art
