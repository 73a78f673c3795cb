// The extended statements of the serial ports, reader, keypad, settings record and menu engine,
// with their effects read as the program ends (before the run's cleanup restores them).
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_run.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/line_input.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Runs short BASIC programs and checks what their device statements leave behind in the reader,
// keypad, line input, settings, menu and receive ring. StateAtEnd installs a hook that copies
// these globals as the program ends, runs the text, checks the error number and hands the copy
// back to the test. Fields start at -1, so a hook that never ran shows up as a mismatch instead of
// passing for 0.
struct EndState {
    int scannerOpen = -1;
    int keyClick = -1;
    int alphaEnable = -1;
    int alphaMode = -1;
    int inputAlphaKey = -1;
    int inputAlphaMode = -1;
    int dcInAlwaysOn = -1;
    int selectWithEnt = -1;
    int ringWrite = -1, ringRead = -1, ringScan = -1;
};

class DeviceStatementTest : public BasicTest {
protected:
    static EndState StateAtEnd(const std::string& program, int expectedError = 0)
    {
        // Static so that the lambda below can reach it without a capture. It outlives the call, so
        // it is reset before each run; otherwise a run that skipped the hook would return the
        // previous program's values.
        static EndState state;
        state = EndState{};
        bas_set_run_end_hook([] {
            state.scannerOpen = Scan_IsOpened();
            state.keyClick = static_cast<int>(Bios_GetKeyClick());
            state.alphaEnable = Kernel_get_alpha_enable_state();
            state.alphaMode = Kernel_get_alpha_mode_state();
            state.inputAlphaKey = Input_ScanfCtrl().alphaKey;
            state.inputAlphaMode = Input_ScanfCtrl().alphaMode;
            state.dcInAlwaysOn = Bios_GetDcInAlwaysOn();
            state.selectWithEnt = Kernel_prc_menu_Get_SelectWithEnt();
            state.ringWrite = gBasComRing.write;
            state.ringRead = gBasComRing.read;
            state.ringScan = gBasComRing.scan;
        });
        bas_run_text(program);
        // Removed at once, so that later runs do not write into this snapshot.
        bas_set_run_end_hook(nullptr);
        EXPECT_EQ(bas_last_error_number(), expectedError) << program << ": " << bas_error_text();
        return state;
    }
};

TEST_F(DeviceStatementTest, ReaderIsStartedAndHalted)
{
    EXPECT_EQ(StateAtEnd("ENABLE READER(1)").scannerOpen, 1);
    // Halting with 7 stops a reader started with 1: the number does not have to match.
    EXPECT_EQ(StateAtEnd("ENABLE READER(1): DISABLE READER(7)").scannerOpen, 0);
    // The reader number is evaluated, so an error in it is raised.
    StateAtEnd("ENABLE READER(\"A\")", 63);
}

TEST_F(DeviceStatementTest, KeyClickKeepsOnlyZeroAndOne)
{
    EXPECT_EQ(StateAtEnd("KEY_CLICK(1)").keyClick, 1);
    // Starting from 1 tells the outcomes apart: storing the 2 would give 2, and treating it as off
    // would give 0.
    EXPECT_EQ(StateAtEnd("KEY_CLICK(1): KEY_CLICK(2)").keyClick, 1);
    EXPECT_EQ(StateAtEnd("KEY_CLICK(1): KEY_CLICK(0)").keyClick, 0);
}

TEST_F(DeviceStatementTest, AlphaLockSetsKeypadAndLineInputTogether)
{
    struct Row {
        const char* program;
        int enable, mode, inputKey, inputMode;
    };
    // Arguments 1 and 2 become the mode with enable at 0, 3 clears both, and 0 gives enable 1 with
    // mode 0. Rows that begin with ALPHA_LOCK(2) start from 0/2, so a value that is ignored can be
    // told from one that resets.
    const Row rows[] = {
        {"ALPHA_LOCK(1)", 0, 1, 0, 1},
        {"ALPHA_LOCK(2)", 0, 2, 0, 2},
        {"ALPHA_LOCK(3)", 0, 0, 0, 0},
        {"ALPHA_LOCK(2): ALPHA_LOCK(0)", 1, 0, 1, 0},
        {"ALPHA_LOCK(2): ALPHA_LOCK(4)", 0, 2, 0, 2},  // other values change nothing
        {"ALPHA_LOCK(2): ALPHA_LOCK(-1)", 0, 2, 0, 2},
    };
    for (const Row& row : rows) {
        const EndState s = StateAtEnd(row.program);
        EXPECT_EQ(s.alphaEnable, row.enable) << row.program;
        EXPECT_EQ(s.alphaMode, row.mode) << row.program;
        EXPECT_EQ(s.inputAlphaKey, row.inputKey) << row.program;
        EXPECT_EQ(s.inputAlphaMode, row.inputMode) << row.program;
    }
}

TEST_F(DeviceStatementTest, ComStatementsResetTheReceiveRing)
{
    for (const char* program : {"OPEN_COM(1)", "CLOSE_COM(1)", "CLEAR_COM(2)", "SET_COM(1, 5, 1, 2, 1): OPEN_COM(1)"}) {
        // Three different non-zero positions, so zeros at the end show that the run cleared each
        // index. CLEAR_COM(2) is checked on the same ring as the statements for port 1.
        gBasComRing.write = 7;
        gBasComRing.read = 3;
        gBasComRing.scan = 5;
        const EndState s = StateAtEnd(program);
        EXPECT_EQ(s.ringWrite, 0) << program;
        EXPECT_EQ(s.ringRead, 0) << program;
        EXPECT_EQ(s.ringScan, 0) << program;
    }
    StateAtEnd("WRITE_COM(1, \"HELLO\")");
    StateAtEnd("WRITE_COM(1, 5)", 64);
}

TEST_F(DeviceStatementTest, SettingsAndMenuSwitches)
{
    EXPECT_EQ(StateAtEnd("SET_DCIN_ALWAYSON(1)").dcInAlwaysOn, 1);
    EXPECT_EQ(StateAtEnd("SET_DCIN_ALWAYSON(1): SET_DCIN_ALWAYSON(0)").dcInAlwaysOn, 0);
    EXPECT_EQ(StateAtEnd("MENU_SET_SELECT_WITHENT(1)").selectWithEnt, 1);
    EXPECT_EQ(StateAtEnd("MENU_SET_SELECT_WITHENT(1): MENU_SET_SELECT_WITHENT(0)").selectWithEnt, 0);

    // COPYAPPTOBIOS makes the program's edit copy the live one.
    Bios_SelectCopy(1);
    StateAtEnd("KEY_CLICK(1): COPYAPPTOBIOS");
    // Read after the run is over, so the click setting has to outlast the program's cleanup.
    EXPECT_EQ(Bios_LiveCopy().keyClick, 1u);
    // Leaves copy 0 selected, so that the choice of copy 1 does not carry over into later tests.
    Bios_SelectCopy(0);
}

TEST_F(DeviceStatementTest, ArgumentsOfEmptyOperationsAreStillEvaluated)
{
    StateAtEnd("SET_RTS(1, 1): SIM_SETSCANNERTYPE(2): A% = 1");
    // The string stands second, so error 63 shows that evaluation goes past the first argument.
    StateAtEnd("SET_RTS(1, \"X\")", 63);
    StateAtEnd("SIM_SETSCANNERTYPE(\"X\")", 63);
}

}  // namespace
