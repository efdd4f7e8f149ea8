#pragma once

#include <memory>

#include "core/element.hpp"
#include "core/layout.hpp"

namespace zarvella {

// Builds a fresh element tree in its laid-out state: laid-out texts, places and visibility,
// clips resting on picture 1, animations playing from picture 1. The picture actions of the
// first picture run once the whole tree stands, as a newly built clip's do.
std::shared_ptr<Element> buildTree(const LayoutNode& layout, ClipActionSink* sink);

}  // namespace zarvella
