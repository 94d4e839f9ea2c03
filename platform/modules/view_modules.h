// Modules whose main offer is a native view: video, blur, images, linear gradients.
#pragma once

#include "modules/module.h"

namespace modules {

// Video playback view with scale modes and full screen.
class VideoModule final : public Module {
 public:
  static constexpr const char* kName = "Video";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

class BlurModule final : public Module {
 public:
  static constexpr const char* kName = "Blur";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Image view with caching and prefetching; compact hash-encoded blurred placeholders.
class ImageModule final : public Module {
 public:
  static constexpr const char* kName = "Image";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

class LinearGradientModule final : public Module {
 public:
  static constexpr const char* kName = "LinearGradient";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
