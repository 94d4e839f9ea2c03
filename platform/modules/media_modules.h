// Modules over fonts and pictures: font loading, drawing text to an image, and the
// image picker.
#pragma once

#include "modules/module.h"

namespace modules {

class FontModule final : public Module {
 public:
  static constexpr const char* kName = "Font";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Draws text in a font to an image.
class FontRendererModule final : public Module {
 public:
  static constexpr const char* kName = "FontRenderer";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Camera and photo library, with their permissions.
class ImagePickerModule final : public Module {
 public:
  static constexpr const char* kName = "ImagePicker";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
