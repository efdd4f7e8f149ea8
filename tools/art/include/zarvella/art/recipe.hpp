#pragma once

#include <optional>
#include <string>

// One car picture described as a handful of numbers and choices. Lengths are
// in metres of the real car; the renderer scales the car to fit the picture.
namespace zarvella::art {

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

enum class BodyStyle {
    Sedan, Coupe, Hatchback, Wagon, Suv, Pickup, Roadster, Convertible,
    Van, Minivan, Supercar, Microcar, Limousine, OffRoader, Vintage
};
enum class RoofLine { Fastback, Notchback, Squareback, Open };
enum class Fenders { Integrated, Separate };
enum class SoftTop { None, Up, Folded };
enum class RimStyle { Spokes, Multispoke, Wire, Steel, Hubcap, Turbine, Artillery, Mesh };
enum class FrontLamp { Round, Rectangular, Popup, Slim, Pod };
enum class RearLamp { Round, Rectangular, Slim, Vertical };
enum class Bumpers { Body, Chrome, Black };
enum class Spoiler { None, Lip, Ducktail, Wing, Whaletail };
enum class SideVents { None, Scoop, Strakes, Portholes, FenderVent };
enum class SpareWheel { None, Rear, Side };
enum class Mirrors { Door, Fender, None };
enum class SecondColourUse {
    None, Roof, Upper, Lower, Fenders, SideStripe, RockerStripe, TwinStripes
};
enum class Scene { Studio, Hills, City, Coast, Desert, Mountains, Forest, Track, Snow };
enum class Sky { Day, Morning, Sunset, Dusk, Overcast };

struct BodyShape {
    double length = 0.0;
    double height = 0.0;
    double wheelbase = 0.0;
    double frontOverhang = 0.0;
    double rearOverhang = 0.0;
    double groundClearance = 0.0;
    double bonnetLength = 0.0;
    double bonnetHeight = 0.0;
    double noseHeight = 0.0;
    double tailHeight = 0.0;
    double beltHeight = 0.0;
    double roofLength = 0.0;
    double windscreenSlope = 0.0;  // degrees back from upright
    double bootLength = 0.0;
    double cPillar = 0.0;
    double roundness = 0.0;        // 0 = sharp creases, 1 = all curves
    RoofLine roofLine = RoofLine::Notchback;
    Fenders fenders = Fenders::Integrated;
    SoftTop softTop = SoftTop::None;
    int doors = 2;
    int sideWindows = 1;
};

struct WheelLook {
    double diameter = 0.0;
    double rimSize = 0.6;          // rim diameter as a share of the tyre
    RimStyle rim = RimStyle::Spokes;
    Colour rimColour;
    bool whitewall = false;
    bool tread = false;            // chunky off-road tread blocks
    int spokes = 5;
};

struct PaintLook {
    Colour colour;
    Colour second;
    SecondColourUse secondOn = SecondColourUse::None;
};

struct LightLook {
    FrontLamp front = FrontLamp::Round;
    RearLamp rear = RearLamp::Round;
};

struct Details {
    Bumpers bumpers = Bumpers::Body;
    bool chromeTrim = false;
    bool tailFins = false;
    bool roofRack = false;
    bool runningBoards = false;
    bool bonnetScoop = false;
    bool woodPanels = false;
    bool sidePipes = false;
    bool archFlares = false;
    bool fenderSkirts = false;     // panels over the top of the rear wheels
    Spoiler spoiler = Spoiler::None;
    SideVents sideVents = SideVents::None;
    SpareWheel spareWheel = SpareWheel::None;
    Mirrors mirrors = Mirrors::Door;
    int raceNumber = 0;            // 0 = no roundel on the door
};

struct Backdrop {
    Scene scene = Scene::Hills;
    Sky sky = Sky::Day;
    Colour skyTop;
    Colour skyBottom;
    Colour ground;
};

struct CarRecipe {
    int picture = 0;
    std::string car;
    BodyStyle style = BodyStyle::Sedan;
    BodyShape body;
    WheelLook wheels;
    PaintLook paint;
    LightLook lights;
    Details details;
    Backdrop background;
};

}  // namespace zarvella::art
