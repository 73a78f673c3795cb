// One-line programs with the value of a variable, or the error they raise, checked as a table.
#pragma once

#include "basic_fixture.h"

struct Case {
    const char* program;  // assigns the variable read back, or raises the error
    const char* name;
    const char* value;    // nullptr when an error is expected
    int error = 0;
};

class CaseTableTest : public BasicTest {
protected:
    static void RunCases(const Case* begin, const Case* end);
};

inline void CaseTableTest::RunCases(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        const RunResult r = Run(c->program, {c->name});
        if (c->value) {
            EXPECT_EQ(r.error, 0) << c->program << ": " << r.errorText;
            const auto it = r.values.find(c->name);
            ASSERT_NE(it, r.values.end()) << c->program;
            EXPECT_EQ(it->second, c->value) << c->program;
        } else {
            EXPECT_EQ(r.error, c->error) << c->program << ": " << r.errorText;
        }
    }
}

