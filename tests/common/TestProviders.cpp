// Compiled into the tests that link every layer: the test main registers the
// upper layers' providers as the program does at start.
#include "TestSupport.h"

#include "app/GProviders.h"

namespace {
const bool registered = [] {
    TestSupport::providerInstaller() = &GProviders::installAll;
    return true;
}();
} // namespace
