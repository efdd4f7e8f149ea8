#include "recipe_checks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace zarvella::art {

namespace {

std::string metres(double value)
{
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << value << " m";
    return text.str();
}

void check_overall_length(const recipe::Fields& r, const BodyShape& b)
{
    const double sum = b.frontOverhang + b.wheelbase + b.rearOverhang;
    if (std::abs(sum - b.length) > 0.06) {
        r.failAt("length", "is " + metres(b.length) + " but frontOverhang + wheelbase + rearOverhang add up to " +
                             metres(sum));
    }
}

void check_heights(const recipe::Fields& r, const BodyShape& b)
{
    const double top = b.height - 0.1;
    if (b.bonnetHeight > top) r.failAt("bonnetHeight", "must be at least 0.10 m below height");
    if (b.noseHeight > top) r.failAt("noseHeight", "must be at least 0.10 m below height");
    if (b.tailHeight > top) r.failAt("tailHeight", "must be at least 0.10 m below height");
    if (b.beltHeight > top) r.failAt("beltHeight", "must be at least 0.10 m below height");
    if (b.beltHeight < b.bonnetHeight - 0.02) {
        r.failAt("beltHeight", "must not be below bonnetHeight (the side windows would run into the bonnet)");
    }
    const double lowest = std::min({b.noseHeight, b.tailHeight, b.bonnetHeight});
    if (b.groundClearance > lowest - 0.1) {
        r.failAt("groundClearance", "must be at least 0.10 m below noseHeight, tailHeight and bonnetHeight");
    }
}

void check_cabin_fits(const recipe::Fields& r, const BodyShape& b)
{
    const double cowl = b.length - b.bonnetLength;
    const double rake = std::tan(b.windscreenSlope * std::numbers::pi / 180.0);
    const double screen_top = cowl - (b.height - b.bonnetHeight) * rake;
    if (b.roofLine == RoofLine::Open) {
        if (cowl - b.bootLength < 0.5) {
            r.failAt("bootLength", "leaves less than 0.5 m for the cockpit between boot and bonnet");
        }
        return;
    }
    // A rear window may lean forward (as on a Ford Anglia), so the roof can
    // end a little behind the top of the boot.
    const double rear_room = b.roofLine == RoofLine::Notchback ? std::max(0.1, b.bootLength - 0.4) : 0.0;
    if (screen_top - b.roofLength < rear_room) {
        r.failAt("roofLength", "the roof does not fit: bonnetLength, windscreen slope, roofLength" +
                                 std::string(b.roofLine == RoofLine::Notchback ? " and bootLength" : "") +
                                 " need " + metres(b.bonnetLength + (cowl - screen_top) + b.roofLength + rear_room) +
                                 " but the car is " + metres(b.length) + " long");
    }
}

void check_soft_top(const recipe::Fields& r, const BodyShape& b)
{
    const bool open = b.roofLine == RoofLine::Open;
    if (b.softTop == SoftTop::Folded && !open) r.failAt("softTop", "'folded' needs roofLine 'open'");
    if (b.softTop == SoftTop::Up && open) r.failAt("softTop", "'up' needs a closed roofLine (not 'open')");
}

}  // namespace

void check_body(const recipe::Fields& body_fields, const BodyShape& body)
{
    check_overall_length(body_fields, body);
    check_heights(body_fields, body);
    check_cabin_fits(body_fields, body);
    check_soft_top(body_fields, body);
}

void check_recipe(const recipe::Fields& entry_fields, const CarRecipe& recipe)
{
    const double diameter = recipe.wheels.diameter;
    if (diameter * 1.08 > recipe.body.wheelbase) {
        entry_fields.failAt("wheels.diameter", "the wheels would touch: " + metres(diameter) +
                                                 " wheels need a longer body.wheelbase than " +
                                                 metres(recipe.body.wheelbase));
    }
    if (diameter > recipe.body.height * 0.85) {
        entry_fields.failAt("wheels.diameter", "is taller than the body allows (at most 85% of body.height)");
    }
}

}  // namespace zarvella::art
