/*
 * Checks that a handler list keeps registration order through adds and removes, and that both
 * calls report whether they changed anything. Each case is a short script of steps played on an
 * empty list, with the resulting order spelled as a string.
 */
#include "core/handler_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvella {
namespace {

// Each step: '+' registers, '-' removes the handler named by the letter after it.
struct Case {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> steps;
  std::string order;
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class HandlerListRules : public ::testing::TestWithParam<Case> {};

TEST_P(HandlerListRules, KeepTheRegistrationOrder) {
  HandlerList<char> list;
  for (const std::string& step : GetParam().steps) {
    if (step[0] == '+') list.add(step[1]);
    if (step[0] == '-') list.remove(step[1]);
  }
  EXPECT_EQ(std::string(list.ids().begin(), list.ids().end()), GetParam().order);
}

// In RemovedAndAddedGoesLast, a, b, c loses a and becomes b, c; adding a again puts it at the end,
// not in its old place.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerListRules,
    ::testing::Values(
        Case{"RegistrationOrder", {"+a", "+b", "+c"}, "abc"},
        Case{"DuplicateChangesNothing", {"+a", "+b", "+a"}, "ab"},
        Case{"RemovedAndAddedGoesLast", {"+a", "+b", "+c", "-a", "+a"}, "bca"},
        Case{"RemovingAbsentDoesNothing", {"+a", "-z", "+b"}, "ab"},
        Case{"RemoveTwice", {"+a", "+b", "-a", "-a"}, "b"},
        Case{"AnswerHandlerBackAfterSounds", {"+v", "+s", "+h", "+r", "-v", "+v"}, "shrv"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The second add and the second remove find nothing to do, hence false.
TEST(HandlerList, ReportsWhetherAnythingChanged) {
  HandlerList<int> list;
  EXPECT_TRUE(list.add(1));
  EXPECT_FALSE(list.add(1));
  EXPECT_TRUE(list.remove(1));
  EXPECT_FALSE(list.remove(1));
}

}  // namespace
}  // namespace zarvella
