#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zarvella {

// Every fault of the drawn (or dropped-in) pictures against the layouts that name them: a
// picture missing from the assets folder, a picture named blank= that shows something, or one
// that shows nothing and is not named blank= (it would swallow the taps on the controls beneath
// it). Each names the layout file, line and field.
std::vector<std::string> checkPictures(const std::filesystem::path& contentFolder,
                                       const std::filesystem::path& assetsFolder);

}  // namespace zarvella
