/*
 * Passes once this file builds with the plug-in descriptor header included.
 */
#include <gtest/gtest.h>

#include "host/plugin/plugin_descriptor.h"

TEST(Build, Compiles) { SUCCEED(); }
