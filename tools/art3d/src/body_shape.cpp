/*
 * Answers questions about the surface of a solid described by its side outline, sections and plan.
 * The constructor samples the outline once into tables, which the queries interpolate, so the form
 * must not change afterwards. half_width brings the outline, arches, insets and rounding together,
 * and top_at, front_at and rear_at search it for the place where the solid becomes wide enough.
 * Widths are measured from the solid's own middle, so a caller placing points across the car must
 * add centre().
 */
#include "body_shape.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarvella::art3d {

namespace {

// How far a rounded corner of radius r stands in at distance d from its end.
double corner(double d, double r) {
  // At the end itself the side stands in by the full r, and from r onwards by nothing. With r 0.3
  // and d 0.15 the result is about 0.04.
  if (d >= r) return 0.0;
  const double t = r - std::max(d, 0.0);
  return r - std::sqrt(std::max(r * r - t * t, 0.0));
}

// The lowest and highest crossings of the closed outline with a vertical line.
BodyShape::Span vertical_crossings(const std::vector<art::Point>& poly, double x) {
  BodyShape::Span s{1e9, -1e9};
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const art::Point a = poly[i];
    const art::Point b = poly[(i + 1) % poly.size()];
    // An edge counts only if its ends fall on different sides, with a point on the line taken as
    // before it. This skips vertical edges, which would divide by zero below. If nothing crosses,
    // low stays above high, which the constructor tests for.
    if ((a.x <= x) == (b.x <= x)) continue;
    const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    s.low = std::min(s.low, y);
    s.high = std::max(s.high, y);
  }
  return s;
}

// The rearmost and frontmost crossings with a horizontal line.
std::pair<double, double> horizontal_crossings(const std::vector<art::Point>& poly, double y) {
  double low = 1e9;
  double high = -1e9;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const art::Point a = poly[i];
    const art::Point b = poly[(i + 1) % poly.size()];
    if ((a.y <= y) == (b.y <= y)) continue;
    const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  return {low, high};
}

// Interpolates between neighbouring entries and holds the end values outside the table, which must
// not be empty. With a step of 0.005, 0.0125 falls halfway between entries 2 and 3.
double lookup(const std::vector<double>& table, double at, double step) {
  const double k = std::clamp(at / step, 0.0, static_cast<double>(table.size() - 1));
  const auto i = static_cast<std::size_t>(k);
  const std::size_t j = std::min(i + 1, table.size() - 1);
  return table[i] + (table[j] - table[i]) * (k - static_cast<double>(i));
}

}  // namespace

SolidForm body_form(const art::CarRecipe& recipe) {
  SolidForm s;
  s.outline = art::flatten(recipe.body, true);
  s.halfWidth = recipe.width / 2.0;
  s.section = recipe.section;
  s.plan = recipe.body3d.plan;
  s.topBand = recipe.body3d.crown;
  // A negative rounding means none was given, while 0 is kept and leaves square corners. A car 1.5
  // wide gets 0.36 at the nose and 0.3 at the tail.
  s.noseRound = recipe.body3d.noseRound >= 0.0 ? recipe.body3d.noseRound
                                               : std::min(0.38, recipe.width * 0.24);
  s.tailRound =
      recipe.body3d.tailRound >= 0.0 ? recipe.body3d.tailRound : std::min(0.3, recipe.width * 0.2);
  s.wheels = recipe.wheels;
  return s;
}

SolidForm part_form(const art::CarRecipe& recipe, const art::Feature& part, double sign) {
  SolidForm s;
  s.outline = art::flatten(part.points, true);
  s.halfWidth = part.thick / 2.0;
  // The outer face lies depth inside the car's half width, and a negative depth counts as 0. For a
  // car 1.7 wide, a part 0.2 thick at depth 0 is centred at 0.75 and reaches from 0.65 to 0.85.
  s.centre = sign * (recipe.width / 2.0 - std::max(part.depth, 0.0) - part.thick / 2.0);
  s.noseRound = part.thick * 0.7;
  s.tailRound = part.thick * 0.7;
  s.topBand = 0.12;
  s.lowBand = 0.02;
  s.wheels = recipe.wheels;
  return s;
}

BodyShape::BodyShape(SolidForm form) : form_(std::move(form)) {
  tail_ = 1e9;
  nose_ = -1e9;
  double top = 0.0;
  for (const art::Point& p : form_.outline) {
    tail_ = std::min(tail_, p.x);
    nose_ = std::max(nose_, p.x);
    top = std::max(top, p.y);
  }
  const auto& outline_ = form_.outline;
  for (double x = tail_; x <= nose_ + step_; x += step_) {
    // Samples stay just inside the ends, because at the exact nose no edge counts as crossed. The
    // loop runs a step further so that the table covers the nose.
    Span s = vertical_crossings(outline_, std::clamp(x, tail_ + 1e-4, nose_ - 1e-4));
    if (s.low > s.high) s = {0.0, 0.0};
    spans_.push_back(s);
  }
  for (double y = 0.0; y <= top + step_; y += step_) {
    const auto [low, high] = horizontal_crossings(outline_, y);
    // A height the outline misses gets its ends swapped, which makes plan_inset apply both corner
    // roundings in full there.
    tailAt_.push_back(low > high ? nose_ : low);
    noseAt_.push_back(low > high ? tail_ : high);
  }
}

double BodyShape::nose_at(double y) const {
  return lookup(noseAt_, y, step_);
}
double BodyShape::tail_at(double y) const {
  return lookup(tailAt_, y, step_);
}

double BodyShape::section_inset(double y) const {
  const auto& section = form_.section;
  if (section.empty()) return 0.0;
  // Heights must rise through the list; beyond either end the nearest inset holds. Between inset 0
  // at 0.9 and 0.2 at 1.42, height 1.16 gives 0.1.
  if (y <= section.front().height) return section.front().inset;
  for (std::size_t i = 1; i < section.size(); ++i) {
    const art::Section& a = section[i - 1];
    const art::Section& b = section[i];
    if (y <= b.height)
      return a.inset + (b.inset - a.inset) * (y - a.height) / (b.height - a.height);
  }
  return section.back().inset;
}

// The body is cut away over each wheel, a little wider than the tyre, unless the arch is covered.
double BodyShape::arch_low(double x) const {
  if (!form_.arches) return 0.0;
  const art::Wheels& w = form_.wheels;
  const double r = w.look.diameter / 2.0;
  const double clearance = r + 0.035;
  double low = 0.0;
  // A single wheel on the centre line (a three-wheeler's) runs under the body: cutting its arch
  // across the whole car would take the sides away over it.
  const struct {
    double at;
    art::Arch arch;
    bool single;
  } axles[] = {{w.rear, w.rearArch, w.singleRear},
               {w.rear + w.wheelbase, w.frontArch, w.singleFront}};
  for (const auto& axle : axles) {
    if (axle.arch == art::Arch::Covered || axle.single) continue;
    const double dx = std::abs(x - axle.at);
    if (dx >= clearance) continue;
    // The wheel stands on height 0, so its centre is at r. For a diameter of 0.62 the clearance is
    // 0.345, and a round arch peaks at 0.655 while a flat one stays near 0.627 across its whole
    // length.
    const double top = axle.arch == art::Arch::Flat
                           ? r + clearance * 0.92
                           : r + std::sqrt(clearance * clearance - dx * dx);
    low = std::max(low, top);
  }
  return low;
}

BodyShape::Span BodyShape::outline_span(double x) const {
  const double k = (x - tail_) / step_;
  if (k < 0.0 || k > static_cast<double>(spans_.size() - 1)) return {0.0, 0.0};
  const auto i = static_cast<std::size_t>(k);
  const std::size_t j = std::min(i + 1, spans_.size() - 1);
  const double t = k - static_cast<double>(i);
  return {spans_[i].low + (spans_[j].low - spans_[i].low) * t,
          spans_[i].high + (spans_[j].high - spans_[i].high) * t};
}

double BodyShape::crown_from(double x) const {
  const Span s = outline_span(x);
  // The limit of 0.45 of the depth must match the one in half_width, or the reported height would
  // no longer be where the curve starts.
  return s.high - std::min(form_.topBand, (s.high - s.low) * 0.45);
}

bool BodyShape::in_arch(double x, double y) const {
  return y < arch_low(x) && y >= outline_span(x).low - 0.03;
}

BodyShape::Span BodyShape::span(double x) const {
  Span s = outline_span(x);
  const double arch = arch_low(x);
  // Above an arch the body keeps at least a wing's thickness.
  if (arch > s.low) s.low = std::min(arch, s.high - 0.08);
  return s;
}

double BodyShape::plan_inset(double x, double y) const {
  double narrowing = 0.0;
  const auto& plan = form_.plan;
  if (!plan.empty()) {
    // Plan points must be in rising order along the car; before the first and after the last the
    // end inset holds.
    if (x <= plan.front().at) {
      narrowing = plan.front().inset;
    } else if (x >= plan.back().at) {
      narrowing = plan.back().inset;
    } else {
      for (std::size_t i = 1; i < plan.size(); ++i) {
        if (x > plan[i].at) continue;
        const double t = (x - plan[i - 1].at) / (plan[i].at - plan[i - 1].at);
        narrowing = plan[i - 1].inset + (plan[i].inset - plan[i - 1].inset) * t;
        break;
      }
    }
  }
  // The corners are measured from the outline's ends at this height, so a sloping nose is rounded
  // all the way up.
  return narrowing + corner(nose_at(y) - x, form_.noseRound) +
         corner(x - tail_at(y), form_.tailRound);
}

double BodyShape::half_width(double x, double y) const {
  const Span cut = span(x);
  if (y < cut.low || y > cut.high || cut.high - cut.low < 1e-4) return 0.0;
  // Rounded as the outline is, so a wing over an arch keeps the body's full width.
  const Span s = outline_span(x);
  const double base = form_.halfWidth - section_inset(y) - plan_inset(x, y);
  if (base <= 0.0) return 0.0;
  // The roof, the bonnet and the boot lid curve over into the sides; the sills curve under.
  const double depth = s.high - s.low;
  const double topBand = std::min(form_.topBand, depth * 0.45);
  const double lowBand = std::min(form_.lowBand, depth * 0.2);
  double k = 1.0;
  // Runs from 0 where the curve starts to 1 at the very top, giving a quarter ellipse: at 0.6 the
  // width is 0.8 of the base, and at 1 it is 0.
  const double above = (y - (s.high - topBand)) / topBand;
  if (above > 0.0) k *= std::sqrt(std::max(0.0, 1.0 - above * above));
  const double below = ((s.low + lowBand) - y) / lowBand;
  if (below > 0.0) k *= std::sqrt(std::max(0.0, 1.0 - below * below));
  return base * k;
}

double BodyShape::top_at(double x, double z) const {
  const Span s = span(x);
  const double need = std::abs(z);
  double y = s.high;
  while (y > s.low && half_width(x, y) < need) y -= 0.004;
  // The walk down leaves the edge within one step of 0.004. Twelve halvings narrow that to about a
  // millionth, with y kept on the side that is wide enough.
  double above = std::min(y + 0.004, s.high);
  for (int i = 0; i < 12; ++i) {
    const double mid = (y + above) / 2.0;
    (half_width(x, mid) >= need ? y : above) = mid;
  }
  return y;
}

double BodyShape::front_at(double u, double y) const {
  const double need = std::abs(u);
  double x = std::min(nose_at(y), nose_);
  // The walk back ends at kEndReach even if the body never gets wide enough; the halving is then
  // skipped and x stays at about that depth.
  const double stop = std::max(tail_, x - kEndReach);
  while (x > stop && half_width(x, y) < need) x -= 0.004;
  // Found to the millimetre, so lamps and grilles laid on the nose are smooth enough to mirror.
  double out = std::min(x + 0.004, nose_);
  for (int i = 0; i < 10 && x > stop; ++i) {
    const double mid = (x + out) / 2.0;
    (half_width(mid, y) >= need ? x : out) = mid;
  }
  return x;
}

}  // namespace zarvella::art3d

namespace zarvella::art3d {

// Mirrors front_at: it walks forward from the tail, and out is the narrower place behind x. A
// change to the step or the stopping rule in one belongs in the other too.
double BodyShape::rear_at(double u, double y) const {
  const double need = std::abs(u);
  double x = std::max(tail_at(y), tail_);
  const double stop = std::min(nose_, x + kEndReach);
  while (x < stop && half_width(x, y) < need) x += 0.004;
  double out = std::max(x - 0.004, tail_);
  for (int i = 0; i < 10 && x < stop; ++i) {
    const double mid = (x + out) / 2.0;
    (half_width(mid, y) >= need ? x : out) = mid;
  }
  return x;
}

}  // namespace zarvella::art3d
