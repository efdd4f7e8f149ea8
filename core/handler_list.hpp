#pragma once

#include <algorithm>
#include <vector>

namespace zarvella {

// The handlers of one source and one event, in registration order. A handler registered twice is
// kept once and keeps its place; one removed and registered again goes last.
template <typename Id>
class HandlerList {
 public:
  // Returns false when the handler was registered already.
  bool add(Id id) {
    if (contains(id)) return false;
    ids_.push_back(id);
    return true;
  }

  // Returns false when the handler was not registered.
  bool remove(Id id) {
    auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found == ids_.end()) return false;
    ids_.erase(found);
    return true;
  }

  bool contains(Id id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
  const std::vector<Id>& ids() const { return ids_; }
  // What one delivery runs: changes made while it runs take effect from the next event.
  std::vector<Id> snapshot() const { return ids_; }
  void clear() { ids_.clear(); }

 private:
  std::vector<Id> ids_;
};

}  // namespace zarvella
