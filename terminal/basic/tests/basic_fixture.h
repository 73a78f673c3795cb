// Running BASIC programs in tests: the kernel at its start values, keys answered at once, and
// the program's variables read back when the run ends.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/types/types.h"

struct RunResult {
    std::map<std::string, std::string> values;  // "12", "1.5", "text"; missing names are absent
    int error = 0;                              // the last error raised (0 none)
    int erl = 0;
    std::string errorText;
    int keyWaits = 0;                           // reports shown (each waits for a key)
    std::vector<std::string> screen;            // the screen when the run ended, before cleanup
};

class BasicTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the text and reads back the named variables ("A%", "S$", "X!", "@%", "N%(3)").
    static RunResult Run(const std::string& program, const std::vector<std::string>& names = {});
    // The same for a program in D:\Program\, through the program manager's entry.
    static RunResult RunFile(const std::string& name, const std::vector<std::string>& names);
    static std::vector<std::string> ScreenRows();
    // Flash and the FAT volumes mounted and freshly formatted, for programs that use files.
    static void FormatVolumes();
};

// The executable form of one tokenised line, markers shown with the text they refer to:
// "CC 17[\"A\"]" for PRINT "A", "01[Step%] 3D 12:02" and so on.
std::string ExecForm(const std::string& line, bool numbersAllowed = false);
// The warnings a line raises while it is tokenised.
int TokeniseWarnings(const std::string& line);
