#include "app/bundle_choice_platform.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/ns_file_manager.h"

namespace quillstep {
namespace {

TEST(BundleChoicePlatformTest, AsksTheFileManagerWithItsOwnCodes) {
  // One definition: the choice's codes go to the file manager unchanged.
  EXPECT_TRUE((std::is_same_v<NSSearchPathDirectory, foundation::NSSearchPathDirectory>));
  EXPECT_TRUE((std::is_same_v<NSSearchPathDomainMask, foundation::NSSearchPathDomainMask>));
}

}  // namespace
}  // namespace quillstep
