// The native views that JavaScript elements render to, one class per element kind.
// Their descriptions name the kind and what they show, for the printed view tree.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/bounded_json_parse.h"
#include "runtime/native_modules.h"
#include "uikit/ui_view.h"

namespace runtime {

// A "View" element: a container.
class ContainerElementView : public uikit::UIView {
 public:
  std::string description() const override { return "View"; }
};

// A "Text" element, or text placed directly among other children.
class TextElementView : public uikit::UIView {
 public:
  explicit TextElementView(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  std::string description() const override { return "Text \"" + text_ + "\""; }

 private:
  std::string text_;
};

// An element of a view kind that a native module declares (e.g. a blur view).
class NativeComponentView : public uikit::UIView {
 public:
  explicit NativeComponentView(std::string kind) : kind_(std::move(kind)) {}
  const std::string& kind() const { return kind_; }
  std::string description() const override { return kind_; }

 private:
  std::string kind_;
};

// What the root shows when the runtime could not load the bundle.
class ErrorView : public uikit::UIView {
 public:
  explicit ErrorView(std::string message) : message_(std::move(message)) {}
  const std::string& message() const { return message_; }
  std::string description() const override { return "ErrorView \"" + message_ + "\""; }

 private:
  std::string message_;
};

// The deepest nesting of elements a rendered tree may have: each element takes two levels
// of its JSON (the list it is in and its own object), and the JSON nesting is bounded.
inline constexpr int kMaxElementNestingDepth = kMaxJSONNestingDepth / 2;

struct RenderedTreeError {
  std::string reason;
};

// Builds the views for a rendered tree: an array of nodes {"type", "text"?, "children"?}
// as the JavaScript side's renderer produces them, "type" and "text" strings and
// "children" an array of nodes. Anything else, or nodes nested deeper than
// kMaxElementNestingDepth, answers why the tree is not one.
std::variant<std::vector<std::shared_ptr<uikit::UIView>>, RenderedTreeError> viewsForRenderedTree(
    const JSONValue& nodes);

}  // namespace runtime
