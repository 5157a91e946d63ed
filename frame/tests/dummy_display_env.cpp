// Registers the dummy display for the whole test program.
#include "frame/tests/frame_test_support.hpp"

namespace {

::testing::Environment* const dummy_display = ::testing::AddGlobalTestEnvironment(new frame_test::DummyDisplay);

}  // namespace
