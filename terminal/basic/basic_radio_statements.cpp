// The Bluetooth, WIFI and RF host statements. The modules' result codes are not reported to the
// program.
#include "terminal/basic/basic_ext_statements.h"
#include "terminal/basic/basic_radio_records.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/comms/radio.h"

namespace {

void StatementBtStart()
{
    ++gBas.token;
    Bt_Start();
}

void StatementBtStop()
{
    ++gBas.token;
    Bt_Stop();
}

void StatementBtOpen()
{
    ++gBas.token;
    Bt_Open();
}

void StatementBtClose()
{
    ++gBas.token;
    Bt_Close();
}

// The own-address field stays empty: the module knows its own address.
void StatementBtSetLocalSet()
{
    ++gBas.token;
    __BT_INFO info{};
    bas_read_bt_arguments(info);
    Bt_SetLocalSetting(&info);
}

void StatementWifiOpen()
{
    ++gBas.token;
    Wifi_Open();
}

void StatementWifiStart()
{
    ++gBas.token;
    Wifi_Start();
}

void StatementWifiStop()
{
    ++gBas.token;
    Wifi_Stop();
}

// The MAC fields and the network type stay 0.
void StatementWifiSetLocalSet()
{
    ++gBas.token;
    __WIFI_INFO info{};
    bas_read_wifi_arguments(info);
    Wifi_SetLocalSet(&info);
}

void StatementRfHostClose()
{
    ++gBas.token;
    RFHost_Close();
}

}  // namespace

void bas_install_radio_statements()
{
    bas_set_ext_statement(0x1D, &StatementBtStart);
    bas_set_ext_statement(0x1E, &StatementBtStop);
    bas_set_ext_statement(0x1F, &StatementBtOpen);
    bas_set_ext_statement(0x20, &StatementBtClose);
    bas_set_ext_statement(0x21, &StatementBtSetLocalSet);
    bas_set_ext_statement(0x22, &StatementWifiOpen);
    bas_set_ext_statement(0x23, &StatementWifiStart);
    bas_set_ext_statement(0x24, &StatementWifiStop);
    bas_set_ext_statement(0x25, &StatementWifiSetLocalSet);
    bas_set_ext_statement(0x26, &StatementRfHostClose);
}
