#include "runtime/element_views.h"

#include <nlohmann/json.hpp>

namespace runtime {
namespace {

using Views = std::vector<std::shared_ptr<uikit::UIView>>;

// Appends the views for the nodes of a list at the given element depth; false with
// *error filled when the list is not of the rendered shape. The walk recurses once per
// element level, which the depth bound keeps small.
bool appendViews(const JSONValue& nodes, int depth, Views* out, RenderedTreeError* error);

// A string member of node, or "" when it is absent; false when it is of another kind.
bool stringMember(const JSONValue& node, const char* name, std::string* out,
                  RenderedTreeError* error) {
  const auto member = node.find(name);
  if (member == node.end()) return true;
  if (!member->is_string()) {
    error->reason =
        std::string("an element's \"") + name + "\" is " + member->type_name() + ", not a string";
    return false;
  }
  *out = member->get<std::string>();
  return true;
}

// The view for one node, or null with *error filled.
std::shared_ptr<uikit::UIView> viewForNode(const JSONValue& node, int depth,
                                           RenderedTreeError* error) {
  if (!node.is_object()) {
    error->reason = std::string("an element is ") + node.type_name() + ", not an object";
    return nullptr;
  }
  if (!node.contains("type")) {
    error->reason = "an element has no \"type\"";
    return nullptr;
  }
  std::string type;
  if (!stringMember(node, "type", &type, error)) return nullptr;
  if (type == "Text") {
    std::string text;
    if (!stringMember(node, "text", &text, error)) return nullptr;
    return std::make_shared<TextElementView>(std::move(text));
  }
  std::shared_ptr<uikit::UIView> view;
  if (type == "View") {
    view = std::make_shared<ContainerElementView>();
  } else {
    view = std::make_shared<NativeComponentView>(type);
  }
  if (auto children = node.find("children"); children != node.end()) {
    Views childViews;
    if (!appendViews(*children, depth + 1, &childViews, error)) return nullptr;
    for (auto& child : childViews) view->addSubview(child);
  }
  return view;
}

bool appendViews(const JSONValue& nodes, int depth, Views* out, RenderedTreeError* error) {
  if (!nodes.is_array()) {
    error->reason = std::string("a list of elements is ") + nodes.type_name() + ", not an array";
    return false;
  }
  if (!nodes.empty() && depth > kMaxElementNestingDepth) {
    error->reason =
        "elements are nested deeper than " + std::to_string(kMaxElementNestingDepth) + " levels";
    return false;
  }
  for (const auto& node : nodes) {
    auto view = viewForNode(node, depth, error);
    if (!view) return false;
    out->push_back(std::move(view));
  }
  return true;
}

}  // namespace

std::variant<Views, RenderedTreeError> viewsForRenderedTree(const JSONValue& nodes) {
  Views views;
  RenderedTreeError error;
  if (!appendViews(nodes, 1, &views, &error)) return error;
  return views;
}

}  // namespace runtime
