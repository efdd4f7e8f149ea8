/*
 * Reads typed, range-checked fields from one JSON object and turns any problem into a RecipeError
 * that names the source and the full field path. The typed getters go through require, which
 * records each key it finds. Call finish after the last read: it rejects keys that were never
 * read, which catches misspelt optional fields.
 */
#include "field_reader.hpp"

#include "colour.hpp"

#include <cmath>
#include <sstream>

namespace zarvella::art {

namespace {

std::string describe(const nlohmann::json& value)
{
    std::string shown = value.dump();
    // Keeps messages short: a longer dump becomes 37 characters plus three dots, 40 in all.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return shown;
}

std::string format_number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

FieldReader::FieldReader(nlohmann::json object, std::string where, std::string prefix)
    : object_(std::move(object)), where_(std::move(where)), prefix_(std::move(prefix))
{
}

// Does not mark the key as read, so a key that is only tested here is still rejected by finish. A
// key holding null counts as present.
bool FieldReader::has(std::string_view key) const
{
    return object_.contains(key);
}

std::string FieldReader::path_of(std::string_view key) const
{
    return prefix_ + std::string(key);
}

void FieldReader::fail(std::string_view key, std::string_view problem) const
{
    throw RecipeError(where_ + ": field '" + path_of(key) + "': " + std::string(problem));
}

// The returned reference points into this reader's own object, so it must not outlive the reader.
const nlohmann::json& FieldReader::require(std::string_view key)
{
    const auto found = object_.find(key);
    if (found == object_.end()) fail(key, "is missing");
    used_.emplace(key);
    return *found;
}

double FieldReader::number(std::string_view key, double low, double high)
{
    const auto& value = require(key);
    const std::string range = "from " + format_number(low) + " to " + format_number(high);
    if (!value.is_number()) fail(key, "expected a number " + range + ", got " + describe(value));
    const double result = value.get<double>();
    // Both limits are allowed. NaN would pass the two comparisons, so finiteness is tested
    // separately.
    if (!std::isfinite(result) || result < low || result > high) {
        fail(key, "is " + describe(value) + " but must be " + range);
    }
    return result;
}

double FieldReader::number_or(std::string_view key, double low, double high, double fallback)
{
    return has(key) ? number(key, low, high) : fallback;
}

int FieldReader::integer(std::string_view key, int low, int high)
{
    const auto& value = require(key);
    const std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
    if (!value.is_number_integer()) {
        fail(key, "expected a whole number " + range + ", got " + describe(value));
    }
    // Compared as long long before narrowing, so 5000000000 fails the range check instead of
    // wrapping. A value written 4.0 was already refused above as not whole.
    const auto result = value.get<long long>();
    if (result < low || result > high) fail(key, "is " + describe(value) + " but must be " + range);
    return static_cast<int>(result);
}

int FieldReader::integer_or(std::string_view key, int low, int high, int fallback)
{
    return has(key) ? integer(key, low, high) : fallback;
}

bool FieldReader::flag_or(std::string_view key, bool fallback)
{
    if (!has(key)) return fallback;
    const auto& value = require(key);
    if (!value.is_boolean()) fail(key, "expected true or false, got " + describe(value));
    return value.get<bool>();
}

std::string FieldReader::text(std::string_view key)
{
    const auto& value = require(key);
    if (!value.is_string()) fail(key, "expected text in quotes, got " + describe(value));
    return value.get<std::string>();
}

Colour FieldReader::colour(std::string_view key)
{
    const auto& value = require(key);
    if (value.is_string()) {
        if (auto parsed = parse_hex_colour(value.get<std::string>())) return *parsed;
    }
    fail(key, "expected a colour written \"#rrggbb\", got " + describe(value));
}

Colour FieldReader::colour_or(std::string_view key, Colour fallback)
{
    return has(key) ? colour(key) : fallback;
}

// The child reader gets its own copy and its own record of keys, so it needs its own finish call.
// Its prefix grows, for example to "wheels.", so errors show the nested path.
FieldReader FieldReader::group(std::string_view key)
{
    const auto& value = require(key);
    if (!value.is_object()) fail(key, "expected an object { ... }, got " + describe(value));
    return FieldReader(value, where_, path_of(key) + ".");
}

// A missing group acts as an empty object: optional fields yield their fallbacks and required ones
// fail with the full path.
FieldReader FieldReader::group_or_empty(std::string_view key)
{
    if (has(key)) return group(key);
    return FieldReader(nlohmann::json::object(), where_, path_of(key) + ".");
}

void FieldReader::finish() const
{
    for (const auto& item : object_.items()) {
        if (!used_.contains(item.key())) fail(item.key(), "is not a known field (check the spelling)");
    }
}

}  // namespace zarvella::art
