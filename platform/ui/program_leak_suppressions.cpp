// Leak checker suppressions built into the interactive programs of a sanitizer build: the
// system's D-Bus library (Qt's platform services) and fontconfig keep allocations to the end
// of the process on purpose; they are not ours and must not fail every exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
