/*
 * Projects points of a car model into a slightly turned and raised view. The constructor samples
 * how far forward the side reaches at each height and stores it in a table. Front points read
 * their place along the car from that table, while side points get their depth from the
 * cross-section. Both then go through the same projection, which keeps the two faces in line.
 */
#include "view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "outline_points.hpp"

namespace zarvella::art {

namespace {

// Shoelace sum: positive when the points run anticlockwise with y up. An empty list gives zero, as
// the loop never runs.
double signed_area(const std::vector<Point>& p) {
  double area = 0.0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    area += p[j].x * p[i].y - p[i].x * p[j].y;
  }
  return area / 2;
}

// Where the side reaches furthest forward at each height, from the body and the shapes on it.
// Only edges that face forwards or up count: the underside and the tail are not the front.
void add_reach(std::vector<double>& nose, double step, const std::vector<Point>& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return;
  // The sign makes the normals below point outwards whichever way round the polygon is listed.
  const double orientation = signed_area(polygon) >= 0 ? 1.0 : -1.0;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = polygon[j];
    const Point& b = polygon[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < 1e-9) continue;
    const double nx = orientation * (b.y - a.y) / length;
    const double ny = -orientation * (b.x - a.x) / length;
    if (ny < -0.3 || nx < -0.3) continue;
    const double low = std::min(a.y, b.y);
    const double high = std::max(a.y, b.y);
    // Visits the table rows between the ends of the edge, starting at zero for parts below the
    // ground line.
    for (auto k = static_cast<std::size_t>(std::max(0.0, std::ceil(low / step)));
         k < nose.size() && k * step <= high; ++k) {
      const double y = k * step;
      // A level edge has no height to divide by, so it takes the x of its first end. An edge from
      // (4.2, 0.4) to (4.0, 0.8) gives t = 0.25 and x = 4.15 at y = 0.5.
      const double t = high - low < 1e-9 ? 0.0 : (y - a.y) / (b.y - a.y);
      nose[k] = std::max(nose[k], a.x + (b.x - a.x) * std::clamp(t, 0.0, 1.0));
    }
  }
}

}  // namespace

View::View(const CarRecipe& recipe)
    : cos_(std::cos(recipe.turn * std::numbers::pi / 180.0)),
      sin_(std::sin(recipe.turn * std::numbers::pi / 180.0)),
      rise_(std::sin(recipe.pitch * std::numbers::pi / 180.0)),
      width_(recipe.width),
      section_(recipe.section) {
  // The 40 extra rows leave 0.4 of headroom above the stated height for parts that rise over it.
  const auto rows = static_cast<std::size_t>(recipe.height / step_) + 40;
  const double none = std::numeric_limits<double>::lowest();
  nose_.assign(rows, none);
  add_reach(nose_, step_, flatten(recipe.body, true));
  std::size_t first = 0;
  while (first < rows && nose_[first] == none) ++first;
  std::size_t last = rows;
  while (last > first && nose_[last - 1] == none) --last;
  // Heights the body never reaches take the nearest height it does.
  for (std::size_t k = 0; k < rows; ++k) {
    if (nose_[k] != none) continue;
    // Rows under the body copy its lowest sampled row, and later gaps copy the row just below
    // them. With no sampled row at all, the car's length stands in.
    nose_[k] = k < first ? (first < rows ? nose_[first] : recipe.length) : nose_[k - 1];
  }
  // Parts standing proud of the nose (bumpers, lamps on stalks) bring the front forward there.
  std::vector<double> parts(rows, none);
  for (const Feature& f : recipe.side) {
    if (f.kind == FeatureKind::Shape && f.layer != Layer::Back) {
      add_reach(parts, step_, flatten(f.points, true));
    }
  }
  for (std::size_t k = 0; k < rows; ++k) {
    // Parts more than 0.05 behind the nose are ignored. With the nose at 4.00, a part at 4.10
    // moves it forward, while one at 3.97 leaves it but still counts towards the front's height
    // range below.
    if (parts[k] != none && parts[k] > nose_[k] - 0.05) nose_[k] = std::max(nose_[k], parts[k]);
    if (parts[k] != none && parts[k] > nose_[k] - 0.05) {
      first = std::min(first, k);
      last = std::max(last, k + 1);
    }
  }
  lowestFront_ = first * step_;
  highestFront_ = last > 0 ? (last - 1) * step_ : 0.0;
}

// Sections must be sorted by rising height. Heights outside them take the nearest end's inset, and
// those between are interpolated: 0.10 at 0.2 and 0 at 0.6 give 0.075 at 0.3.
double View::inset(double y) const {
  if (section_.empty()) return 0.0;
  if (y <= section_.front().height) return section_.front().inset;
  for (std::size_t i = 1; i < section_.size(); ++i) {
    const Section& a = section_[i - 1];
    const Section& b = section_[i];
    if (y <= b.height)
      return a.inset + (b.inset - a.inset) * (y - a.height) / (b.height - a.height);
  }
  return section_.back().inset;
}

double View::nose_at(double v) const {
  // Fractional row number, held inside the table. A height of 0.253 mixes 70 percent of row 25
  // with 30 percent of row 26.
  const double k = std::clamp(v / step_, 0.0, static_cast<double>(nose_.size() - 1));
  const auto low = static_cast<std::size_t>(std::floor(k));
  const std::size_t high = std::min(low + 1, nose_.size() - 1);
  return nose_[low] + (nose_[high] - nose_[low]) * (k - static_cast<double>(low));
}

Point View::side(double x, double y) const {
  return side_at_depth(x, y, inset(y));
}

Point View::side_at_depth(double x, double y, double depth) const {
  return at(x, y, depth);
}

Point View::front(double u, double v) const {
  // Shifts u from the centre line to a depth from the near side, so u = -width/2 becomes depth 0.
  return at(nose_at(v), v, width_ / 2 + u);
}

std::vector<Point> View::side_points(const std::vector<Point>& model) const {
  std::vector<Point> out;
  out.reserve(model.size());
  for (const Point& p : model) out.push_back(side(p.x, p.y));
  return out;
}

std::vector<Point> View::front_points(const std::vector<Point>& model) const {
  std::vector<Point> out;
  out.reserve(model.size());
  for (const Point& p : model) out.push_back(front(p.x, p.y));
  return out;
}

}  // namespace zarvella::art
