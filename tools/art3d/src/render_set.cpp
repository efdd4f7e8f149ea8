/*
 * Renders a set of recipes on several threads, reusing cached pictures where it can. The recipes,
 * their texts and their checks share one index, and the work list holds such indices. Workers draw
 * from that list through an atomic counter, and each fills the check slot of its own car. Once all
 * have joined, the calling thread removes the work folder, passes on the first failure, prunes the
 * cache and builds the report.
 */
#include "render_set.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <mutex>
#include <thread>

#include "picture_cache.hpp"
#include "zarvella/art/recipe_parser.hpp"

namespace zarvella::art3d {

namespace {

// Three digits are a minimum: 7 gives car-007.png and 1234 gives car-1234.png.
std::string picture_name(int picture) {
  char name[24];
  std::snprintf(name, sizeof name, "car-%03d.png", picture);
  return name;
}

// The checks' verdict kept beside a cached picture: the proportions' fault on the first line
// (empty when none), the outline's words in hex on the second.
std::filesystem::path check_path(const std::filesystem::path& picture) {
  std::filesystem::path p = picture;
  return p.replace_extension(".check");
}

// The fault must stay on one line, as read_check takes the first line for the fault and the second
// for the outline.
void write_check(const CarCheck& check, const std::filesystem::path& path) {
  std::ofstream out(path);
  out << check.fault << "\n";
  char word[24];
  for (const std::uint64_t w : check.outline) {
    std::snprintf(word, sizeof word, "%016llx ", static_cast<unsigned long long>(w));
    out << word;
  }
  out << "\n";
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

CarCheck read_check(const std::filesystem::path& path) {
  std::ifstream in(path);
  CarCheck check;
  std::string words;
  // An empty line still reads well, so no fault and an empty outline are both valid; only a
  // missing line throws.
  if (!std::getline(in, check.fault) || !std::getline(in, words))
    throw std::runtime_error(path.string() + ": the cached check cannot be read");
  std::istringstream hex(words);
  std::string word;
  while (hex >> word) check.outline.push_back(std::stoull(word, nullptr, 16));
  return check;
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
  // Sized before the threads start and never resized, so workers can write their own slots without
  // a lock. Cars left out by options.only keep an empty check.
  std::vector<CarCheck> checks(cars.size());
  std::exception_ptr failure;
  const auto worker = [&](int id) {
    // Each fetch of the counter hands out a different place in the list, so no car is rendered by
    // two workers.
    for (std::size_t k = next++; k < todo.size(); k = next++) {
      const art::CarRecipe& car = cars[todo[k]];
      const std::filesystem::path target = out / picture_name(car.picture);
      try {
        if (options.cache.empty()) {
          checks[todo[k]] =
              render_car_picture(car, options.renderer, work / std::to_string(id), target);
          ++rendered;
          continue;
        }
        const std::filesystem::path kept = options.cache / cache_name(texts.at(todo[k]), label);
        // Both files are needed, since the report uses the check's verdict for cached pictures
        // too; a picture without its check is rendered again.
        if (std::filesystem::exists(kept) && std::filesystem::exists(check_path(kept))) {
          checks[todo[k]] = read_check(check_path(kept));
          ++cached;
        } else {
          // Written beside and renamed, so a build stopped half way leaves no broken picture.
          const std::filesystem::path part = kept.string() + ".part" + std::to_string(id);
          checks[todo[k]] =
              render_car_picture(car, options.renderer, work / std::to_string(id), part);
          write_check(checks[todo[k]], part.string() + ".check");
          // The check moves into place before the picture, so a stop between the two renames
          // leaves a check alone, which the test above does not count as cached.
          std::filesystem::rename(part.string() + ".check", check_path(kept));
          std::filesystem::rename(part, kept);
          ++rendered;
        }
        std::filesystem::copy_file(kept, target, std::filesystem::copy_options::overwrite_existing);
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept for the
        // calling thread, and only the first one.
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
        // Moving the counter to the end stops the other workers from taking new cars; those
        // already rendering finish theirs.
        next = todo.size();
      }
    }
  };
  std::vector<std::thread> threads;
  // A job count of zero or less still gets one worker.
  for (int id = 0; id < std::max(1, options.jobs); ++id) threads.emplace_back(worker, id);
  // Joining comes before the checks and the failure are read, which is why the code below needs no
  // lock.
  for (std::thread& t : threads) t.join();
  // Done before rethrowing, so the work folder goes after a failed run as well.
  std::filesystem::remove_all(work);
  if (failure) std::rethrow_exception(failure);
  // After a whole set, pictures of recipes that are gone or changed leave the cache.
  if (!options.cache.empty() && options.only.empty()) {
    std::vector<std::string> kept;
    for (const std::string& text : texts) {
      kept.push_back(cache_name(text, label));
      kept.push_back(check_path(kept.back()).string());
    }
    // Whatever is not on the list is removed, including leftover part files and pictures keyed
    // with another renderer label, so the cache folder must hold nothing else worth keeping.
    for (const auto& entry : std::filesystem::directory_iterator(options.cache)) {
      const std::string name = entry.path().filename().string();
      if (std::find(kept.begin(), kept.end(), name) == kept.end())
        std::filesystem::remove(entry.path());
    }
  }
  RenderSetReport report;
  // The work list runs in recipe order, so the faults come out in that order whichever worker
  // finished first.
  for (const std::size_t i : todo) {
    if (!checks[i].fault.empty()) report.proportionFaults.emplace_back(cars[i].picture, checks[i].fault);
  }
  // Ranking pairs each outline with the car of the same index, so it needs every check filled,
  // which a partial run does not give.
  if (options.only.empty()) {
    for (const CarCheck& check : checks) report.outlines.push_back(art::Silhouette::from_words(check.outline));
    report.lookalikes = art::rank_lookalikes(cars, report.outlines);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  report.rendered = rendered.load();
  report.fromCache = cached.load();
  report.seconds = took.count();
  return report;
}

}  // namespace zarvella::art3d
