/*
 * Builds modules from UnavailableModule rows: moduleClass gives a list entry whose factory makes a
 * TableModule, which defines its row's name, false-answering functions, unavailable functions,
 * events and views.
 */
#include "modules/unavailable_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {
namespace {

class TableModule final : public Module {
 public:
  TableModule(std::weak_ptr<AppContext> context, const UnavailableModule& row)
      : Module(std::move(context)), row_(row) {}

  runtime::ModuleDefinition definition() override {
    return ModuleDefinitionBuilder(row_.name)
        .answersNo(row_.answeringNo)
        .unavailable(row_.functions)
        .events(row_.events)
        .views(row_.views)
        .build();
  }

 private:
  const UnavailableModule& row_;  // a constant of static storage
};

}  // namespace

ModuleClass moduleClass(const UnavailableModule& module) {
  return ModuleClass{
      module.name, [row = &module](const std::shared_ptr<AppContext>& context) {
        return std::static_pointer_cast<Module>(std::make_shared<TableModule>(context, *row));
      }};
}

}  // namespace modules
