// The game's readers of what comes from outside for the leaderboards: the score service's
// answers (JSON) and the kept sign-in and outbox, against any bytes: read or refused, never a
// crash, and what the outbox kept is written back as it was read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/json_reader.hpp"
#include "platform/score_client.hpp"

namespace {

using namespace zarvella;

class NoLink final : public ScoreLink {
 public:
  void send(ScoreRequest request) override { sent.push_back(std::move(request)); }
  std::vector<ScoreAnswer> answers() override {
    std::vector<ScoreAnswer> out;
    out.swap(due);
    return out;
  }
  std::vector<ScoreRequest> sent;
  std::vector<ScoreAnswer> due;
};

class NoKeep final : public ScoreKeep {
 public:
  void keep(const std::string& text) override { last = text; }
  std::string last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto value = JsonValue::parse(text)) {
    (void)(*value)["entries"].items().size();
    (void)(*value)["rank"].whole();
  }
  NoLink link;
  NoKeep keep;
  ScoreClient client(link, keep, 1);
  client.addBoard("zarvella-streak");
  client.load(text, "fuzz");
  // What was read survives a write and a second read unchanged.
  std::string kept = client.keptText();
  ScoreClient again(link, keep, 1);
  again.load(kept, "again");
  if (again.keptText() != kept) std::abort();
  // Any bytes as the answers to a registration and to the boards' reads.
  client.signIn();
  client.submit("zarvella-streak", 1);
  client.pump(0);
  client.refreshBoards();
  for (const ScoreRequest& request : link.sent) link.due.push_back({request.id, 200, text, 0});
  link.due.front().status = 201;
  client.pump(1);
  for (const ScoreRequest& request : link.sent) link.due.push_back({request.id, 200, text, 0});
  client.pump(2);
  return 0;
}
