// Building native views from a rendered tree, and refusing trees of another shape.
#include "runtime/element_views.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using runtime::JSONValue;

// Elements nested depth levels deep, a View in a View, built without recursion.
JSONValue nestedViews(int depth) {
  // Builds from the innermost level outward. Each pass puts the current list under a new View,
  // then wraps that View in a one-element list. Depth 0 gives [], and depth 2 gives
  // [{"type":"View","children":[{"type":"View","children":[]}]}]. The moves keep each pass from
  // copying the whole tree built so far, which would cost quadratic time at 300000 levels.
  JSONValue nodes = JSONValue::array();
  for (int level = 0; level < depth; ++level) {
    JSONValue node = {{"type", "View"}};
    node["children"] = std::move(nodes);
    nodes = JSONValue::array({std::move(node)});
  }
  return nodes;
}

// A Text with no "text" shows as "", and an empty "children" list is accepted.
// recursiveDescription indents each level by two spaces.
TEST(ElementViewsTest, BuildsViewsForEachKindOfElement) {
  auto views = runtime::viewsForRenderedTree(JSONValue::parse(R"([
    {"type": "View", "children": [{"type": "Text", "text": "hi"}, {"type": "Text"}]},
    {"type": "BlurView", "children": []}])"));
  ASSERT_TRUE(std::holds_alternative<std::vector<std::shared_ptr<uikit::UIView>>>(views));
  const auto& list = std::get<0>(views);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->recursiveDescription(), "View\n  Text \"hi\"\n  Text \"\"\n");
  EXPECT_EQ(list[1]->recursiveDescription(), "BlurView\n");

  // A tree exactly kMaxElementNestingDepth levels deep is accepted; one level more is refused in
  // the next test.
  const auto deepest = nestedViews(runtime::kMaxElementNestingDepth);
  EXPECT_TRUE(std::holds_alternative<std::vector<std::shared_ptr<uikit::UIView>>>(
      runtime::viewsForRenderedTree(deepest)));
}

// Each reason names the JSON type of the offending value. A "children" that is not an array gets
// the same reason as a top-level value that is not a list. The 300000-level case checks that a
// tree far past the limit gets the ordinary depth reason.
TEST(ElementViewsTest, RefusesTreesOfAnotherShape) {
  const struct {
    const char* name;
    JSONValue tree;
    const char* reason;
  } cases[] = {
      {"not a list", JSONValue::parse(R"({"type": "View"})"),
       "a list of elements is object, not an array"},
      {"element not an object", JSONValue::parse(R"(["Text"])"),
       "an element is string, not an object"},
      {"no type", JSONValue::parse(R"([{"text": "x"}])"), "an element has no \"type\""},
      {"type an array", JSONValue::parse(R"([{"type": ["View"]}])"),
       "an element's \"type\" is array, not a string"},
      {"text a number", JSONValue::parse(R"([{"type": "Text", "text": 3}])"),
       "an element's \"text\" is number, not a string"},
      {"children an object", JSONValue::parse(R"([{"type": "View", "children": {}}])"),
       "a list of elements is object, not an array"},
      {"bad element deep inside",
       JSONValue::parse(R"([{"type": "View", "children": [{"type": "View", "children": [7]}]}])"),
       "an element is number, not an object"},
      {"nested too deep", nestedViews(runtime::kMaxElementNestingDepth + 1),
       "elements are nested deeper than 256 levels"},
      {"nested far too deep", nestedViews(300000), "elements are nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    auto views = runtime::viewsForRenderedTree(c.tree);
    // A success here would leave no reason to compare, so the case stops at the first mismatch.
    ASSERT_TRUE(std::holds_alternative<runtime::RenderedTreeError>(views)) << c.name;
    EXPECT_EQ(std::get<runtime::RenderedTreeError>(views).reason, c.reason) << c.name;
  }
}

}  // namespace
