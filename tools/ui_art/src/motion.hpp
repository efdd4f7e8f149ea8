#pragma once

namespace zarvella::ui_art {

// How far an animation of n pictures has come at picture p of the span first..last: 0 to 1.
double progress(int picture, int first, int last);
// Eases in and out between edge0 and edge1.
double smoothstep(double edge0, double edge1, double x);
// Grows past its size and settles back, as a badge pops in: 0 at 0, 1 at 1, above 1 between.
double popOut(double t, double overshoot);

}  // namespace zarvella::ui_art
