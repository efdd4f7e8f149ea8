#pragma once

#include <string>
#include <vector>

// One car picture: the car's own side profile, written as points along its outline in metres of
// the real car, with its parts and details as named shapes on its side and on its front. The
// renderer turns the car a little towards the viewer so the front shows, and scales it to fit.
namespace zarvella::art {

struct Colour {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

enum class RimStyle { Spokes, Multispoke, Wire, Steel, Hubcap, Turbine, Artillery, Mesh };
enum class Scene { Studio, Hills, City, Coast, Desert, Mountains, Forest, Track, Snow };
enum class Sky { Day, Morning, Sunset, Dusk, Overcast };

struct WheelLook {
  double diameter = 0.0;
  double rimSize = 0.6;  // rim diameter as a share of the tyre
  RimStyle rim = RimStyle::Spokes;
  Colour rimColour;
  bool whitewall = false;
  bool tread = false;  // chunky off-road tread blocks
  double tyreWidth = 0.0;  // metres across the tread; 0 for a quarter of the diameter
  int spokes = 5;
};

struct Backdrop {
  Scene scene = Scene::Hills;
  Sky sky = Sky::Day;
  Colour skyTop;
  Colour skyBottom;
  Colour ground;
};

// A corner of an outline: x along the car from the tail (0) to the nose, y up from the road (on
// the side), or x across from the centre line and y up (on the front); radius rounds it off.
struct Vertex {
  double x = 0.0;
  double y = 0.0;
  double radius = 0.0;
};
using Outline = std::vector<Vertex>;

// What a part is made of; each has its own colour and finish.
enum class Fill {
  Paint,      // the car's colour
  Second,     // its second colour (roof, stripes, two-tone)
  Shade,      // the car's colour in shadow (recesses, the underside of a crease)
  Highlight,  // the car's colour catching the light (a crease, a bulge)
  Dark,       // black plastic, rubber, grille openings, shadowed gaps
  Chrome,
  Glass,
  Lamp,  // headlamp and clear glass
  Tail,  // red
  Amber,
  Canvas,  // soft tops and tilts
  Wood,
  Metal,  // unpainted aluminium or steel
  Custom,
};

struct Finish {
  Fill fill = Fill::Paint;
  Colour custom;  // for Fill::Custom
};

enum class Plane { Side, Front };
// When a part is drawn: behind the body, on the body, or over the near wheels (mudguards).
enum class Layer { Back, Body, Over };

enum class FeatureKind { Shape, Circle, Line, Grille, Spare, Roundel };
enum class Bars { None, Horizontal, Vertical, Mesh };

struct Feature {
  FeatureKind kind = FeatureKind::Shape;
  Plane plane = Plane::Side;
  Layer layer = Layer::Body;
  Outline points;   // shape, line and grille outlines
  double cx = 0.0;  // circle, spare wheel and roundel centre
  double cy = 0.0;
  double radius = 0.0;  // circle and roundel radius; spare wheel: half its diameter
  Finish finish;
  double width = 0.0;  // line width in metres
  Bars bars = Bars::None;
  int count = 0;  // grille bars
  Finish barFinish{Fill::Chrome, {}};
  bool mirror = false;  // front features: drawn again mirrored across the centre line
  int number = 0;       // roundel
  // Side shapes: how far in from the widest point the shape stands (negative: the section's
  // inset at each height), how thick it is inwards, and whether its twin on the far side shows.
  double depth = -1.0;
  double thick = 0.0;
  bool far = false;
  // Front features: where along the car the part stands (a windscreen, a lamp on a wing);
  // negative: at the nose, height by height.
  double at = -1.0;
};

// The faces of the body seen beyond its near side (bonnet, roof, nose, windscreen from the front)
// along the part of the outline between two points, in their own finish.
struct Surface {
  double from = 0.0;  // x along the outline
  double to = 0.0;
  double low = 0.0;  // and between these heights
  double high = 99.0;
  Finish finish;
  double pillar = 0.0;  // paint left at each end across the car, as the pillars of a windscreen
};

enum class Arch { Round, Flat, Covered };

struct Wheels {
  double rear = 0.0;        // rear axle, metres from the tail
  double wheelbase = 0.0;   // front axle = rear + wheelbase
  double track = 0.0;       // between the wheel centres across the car
  bool singleRear = false;  // one wheel on the centre line (a three-wheeler)
  bool singleFront = false;
  Arch rearArch = Arch::Round;
  Arch frontArch = Arch::Round;
  WheelLook look;
};

// How far the body's side stands in from its widest point at a height, so roofs lean in.
struct Section {
  double height = 0.0;
  double inset = 0.0;
};

// How the 3D body is rounded beyond what the side outline and the sections say; the drawn
// pictures do not use it.
struct PlanPoint {
  double at = 0.0;     // along the car from the tail
  double inset = 0.0;  // how far in from the widest point the side stands there
};
struct Body3d {
  std::vector<PlanPoint>
      plan;            // the body's narrowing towards the nose and the tail, seen from above
  double crown = 0.1;  // the roof, bonnet and boot curve over into the sides across this height
  double noseRound = -1.0;  // plan-view corner radius at the nose; negative: from the width
  double tailRound = -1.0;
  bool fromBehind = false;    // seen from the rear three-quarter: a car best known by its tail
  std::vector<Feature> rear;  // parts on the tail, as front parts are on the nose
  // Parts seen from above, laid on the bonnet, roof and boot: x across from the centre line
  // (negative towards the near side), y along the car from the tail (a stripe over the top).
  std::vector<Feature> top;
  // The body above this height (or below it, with twoToneBelow) is in the twoTone finish: a
  // bus's upper body, a bubble car's lower; negative: none.
  double twoToneAt = -1.0;
  bool twoToneBelow = false;
  Finish twoTone{Fill::Second, {}};
};

struct CarRecipe {
  int picture = 0;
  std::string car;
  double length = 0.0;
  double width = 0.0;
  double height = 0.0;
  double turn = 0.0;      // degrees the car is turned to show its front
  double pitch = 0.0;     // degrees the view looks down on it
  double shoulder = 0.0;  // height of the light along the flank
  Colour paint;
  Colour second;
  Wheels wheels;
  Outline body;
  std::vector<Section> section;
  std::vector<Surface> surfaces;
  std::vector<Feature> side;
  std::vector<Feature> front;
  Backdrop background;
  Body3d body3d;
};

}  // namespace zarvella::art
