/* The public SDK header as a C program includes it: it must compile as C, with the stream
   overload of SDK_filelength chosen by the argument's type. */
#include "tervane.h"
#include "tervane_sdk.h"

int SdkHeaderCompilesAsC(void)
{
    __DBMS db = {0};
    SMENU menu = {0};
    tagPOINT (*cursor)(int) = &SDK_GetTextBlockCur;
    long (*byHandle)(int) = &SDK_filelength;
    unsigned long* stream = 0;
    (void)cursor;
    (void)byHandle;
    (void)stream;
    return sizeof(__typeof__(SDK_filelength(stream))) == sizeof(unsigned int) &&
           sizeof(__typeof__(SDK_filelength(3))) == sizeof(long) && db.dataFile == 0 && menu.items == 0;
}
