#include "render_set.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "picture_cache.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art3d {

namespace {

std::string picture_name(int picture) {
  char name[24];
  std::snprintf(name, sizeof name, "car-%03d.png", picture);
  return name;
}

}  // namespace

RenderSetReport render_set(const std::filesystem::path& recipes, const std::filesystem::path& out,
                           const RenderSetOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<art::CarRecipe> cars = art::load_recipes(recipes);
  const std::vector<std::string> texts = recipe_texts(recipes);
  const std::string label = renderer_label(options.renderer);
  std::filesystem::create_directories(out);
  if (!options.cache.empty()) std::filesystem::create_directories(options.cache);
  const std::filesystem::path work = out / ".work";

  std::vector<std::size_t> todo;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const auto& only = options.only;
    if (only.empty() || std::find(only.begin(), only.end(), cars[i].picture) != only.end())
      todo.push_back(i);
  }
  std::atomic<std::size_t> next{0};
  std::atomic<int> rendered{0};
  std::atomic<int> cached{0};
  std::mutex failureLock;
  std::vector<std::pair<int, std::string>> faults;
  const auto note = [&](int picture, const std::string& fault) {
    if (fault.empty()) return;
    const std::lock_guard<std::mutex> lock(failureLock);
    faults.emplace_back(picture, fault);
  };
  std::exception_ptr failure;
  const auto worker = [&](int id) {
    for (std::size_t k = next++; k < todo.size(); k = next++) {
      const art::CarRecipe& car = cars[todo[k]];
      const std::filesystem::path target = out / picture_name(car.picture);
      try {
        if (options.cache.empty()) {
          note(car.picture,
               render_car_picture(car, options.renderer, work / std::to_string(id), target));
          ++rendered;
          continue;
        }
        const std::filesystem::path kept = options.cache / cache_name(texts.at(todo[k]), label);
        if (std::filesystem::exists(kept)) {
          ++cached;
        } else {
          // Written beside and renamed, so a build stopped half way leaves no broken picture.
          const std::filesystem::path part = kept.string() + ".part" + std::to_string(id);
          note(car.picture,
               render_car_picture(car, options.renderer, work / std::to_string(id), part));
          std::filesystem::rename(part, kept);
          ++rendered;
        }
        std::filesystem::copy_file(kept, target, std::filesystem::copy_options::overwrite_existing);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
        next = todo.size();
      }
    }
  };
  std::vector<std::thread> threads;
  for (int id = 0; id < std::max(1, options.jobs); ++id) threads.emplace_back(worker, id);
  for (std::thread& t : threads) t.join();
  std::filesystem::remove_all(work);
  if (failure) std::rethrow_exception(failure);
  // After a whole set, pictures of recipes that are gone or changed leave the cache.
  if (!options.cache.empty() && options.only.empty()) {
    std::vector<std::string> kept;
    for (const std::string& text : texts) kept.push_back(cache_name(text, label));
    for (const auto& entry : std::filesystem::directory_iterator(options.cache)) {
      const std::string name = entry.path().filename().string();
      if (std::find(kept.begin(), kept.end(), name) == kept.end())
        std::filesystem::remove(entry.path());
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::sort(faults.begin(), faults.end());
  return {faults, rendered.load(), cached.load(), took.count()};
}

}  // namespace zarvella::art3d
