// The rendered tree as it crosses from JavaScript: JSON text from the bundle's
// renderer, parsed as the runtime parses it, built into native views under the root
// view and written out as the printed view tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "runtime/bounded_json_parse.h"
#include "runtime/element_views.h"
#include "runtime/runtime_root_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace runtime;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  JSONValue tree;
  std::string problem;
  if (!parseBoundedJSON(text, &tree, &problem)) {
    QS_FUZZ_CHECK(!problem.empty(), "JSON refused without a reason");
    // Views are built from other values too: nested deeper than the runtime accepts,
    // they must be refused by the views on their own.
    tree = JSONValue::parse(text, nullptr, false);
    if (tree.is_discarded()) return 0;
  }
  auto views = viewsForRenderedTree(tree);
  if (auto* error = std::get_if<RenderedTreeError>(&views)) {
    QS_FUZZ_CHECK(!error->reason.empty(), "a rendered tree refused without a reason");
    return 0;
  }
  auto root = std::make_shared<RuntimeRootView>("main");
  root->setContent(std::move(std::get<0>(views)));
  const std::string shown = root->recursiveDescription();
  // A render of the same tree again replaces what the first one showed.
  root->setContent(std::get<0>(viewsForRenderedTree(tree)));
  QS_FUZZ_CHECK(root->recursiveDescription() == shown, "rendering again shows something else");
  return 0;
}
