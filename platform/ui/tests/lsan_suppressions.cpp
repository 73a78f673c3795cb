// Leak checker suppressions built into the Qt test programs: fontconfig keeps allocations
// it makes for Qt's font matching without freeing them; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
