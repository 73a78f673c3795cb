// A fixture for kernel services tested without booting: every global record at its start value.
#pragma once

#include <gtest/gtest.h>

#include "terminal/boot/terminal_start.h"

class KernelGlobals : public ::testing::Test {
protected:
    void SetUp() override { Terminal_StopAndReset(); }
    void TearDown() override { Terminal_StopAndReset(); }
};
