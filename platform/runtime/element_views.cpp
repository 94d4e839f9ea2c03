#include "runtime/element_views.h"

namespace runtime {
namespace {

std::shared_ptr<uikit::UIView> viewForNode(const JSONValue& node) {
  const std::string type = node.value("type", "");
  if (type == "Text") return std::make_shared<TextElementView>(node.value("text", ""));
  std::shared_ptr<uikit::UIView> view;
  if (type == "View") {
    view = std::make_shared<ContainerElementView>();
  } else {
    view = std::make_shared<NativeComponentView>(type);
  }
  if (auto children = node.find("children"); children != node.end()) {
    for (auto& child : viewsForRenderedTree(*children)) view->addSubview(child);
  }
  return view;
}

}  // namespace

std::vector<std::shared_ptr<uikit::UIView>> viewsForRenderedTree(const JSONValue& nodes) {
  std::vector<std::shared_ptr<uikit::UIView>> views;
  if (!nodes.is_array()) return views;
  for (const auto& node : nodes) {
    if (node.is_object()) views.push_back(viewForNode(node));
  }
  return views;
}

}  // namespace runtime
