#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "choices.hpp"
#include "zarvella/art/recipe.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art {

// Reads typed fields out of one JSON object of a recipe, remembering which
// keys were used so typos ("wheelbse") are reported instead of ignored.
// Every error names the entry and the dotted field path.
class FieldReader {
public:
    FieldReader(nlohmann::json object, std::string where, std::string prefix = "");

    bool has(std::string_view key) const;

    double number(std::string_view key, double low, double high);
    double number_or(std::string_view key, double low, double high, double fallback);
    int integer(std::string_view key, int low, int high);
    int integer_or(std::string_view key, int low, int high, int fallback);
    bool flag_or(std::string_view key, bool fallback);
    std::string text(std::string_view key);
    Colour colour(std::string_view key);
    Colour colour_or(std::string_view key, Colour fallback);

    template <typename E>
    E choice(std::string_view key, ChoiceTable<E> table)
    {
        const std::string word = text(key);
        for (const auto& option : table) {
            if (option.name == word) return option.value;
        }
        fail(key, "'" + word + "' is not one of: " + list_names(table));
    }

    template <typename E>
    E choice_or(std::string_view key, ChoiceTable<E> table, E fallback)
    {
        return has(key) ? choice(key, table) : fallback;
    }

    // A nested object; a missing optional group reads as empty.
    FieldReader group(std::string_view key);
    FieldReader group_or_empty(std::string_view key);

    // Reports the first key that no read asked for.
    void finish() const;

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

private:
    const nlohmann::json& require(std::string_view key);
    std::string path_of(std::string_view key) const;

    template <typename E>
    static std::string list_names(ChoiceTable<E> table)
    {
        std::string names;
        for (const auto& option : table) {
            if (!names.empty()) names += ", ";
            names += option.name;
        }
        return names;
    }

    nlohmann::json object_;
    std::string where_;
    std::string prefix_;
    std::set<std::string, std::less<>> used_;
};

}  // namespace zarvella::art
