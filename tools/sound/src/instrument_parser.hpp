#pragma once

// Named instruments: a few voices (layers) without notes, played by the
// music's tracks or by the parts of any other sound.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zarvella/recipe/fields.hpp"
#include "zarvella/sound/recipe.hpp"

namespace zarvella::sound {

using recipe::Fields;
using recipe::showNumber;

using Instruments = std::map<std::string, std::vector<Voice>, std::less<>>;

Instruments parseInstruments(const Fields& instruments, std::uint32_t seed);

// The instrument a field names, or a failure naming the field.
const std::vector<Voice>& findInstrument(const Instruments& instruments, const Fields& name);

// Every voice of an instrument, scaled by a gain, playing the same notes.
void addInstrumentParts(const std::vector<Voice>& voices, double gain, std::uint32_t seedOffset,
                        const std::vector<Note>& notes, std::vector<Part>& parts);

}  // namespace zarvella::sound
