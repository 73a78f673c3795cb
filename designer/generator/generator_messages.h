// The texts the program generator shows in the Build output window and in message boxes,
// used by the code and the tests alike. Texts quoted from the generated program live with
// the writers that emit them.
#pragma once

namespace genmsg {

inline constexpr const char* kBuildJob = "Build job....";
inline constexpr const char* kSummaryFormat = "%d error(s), %d warning(s)";
inline constexpr const char* kNoObjectDefined = "Warning: No object define....";

inline constexpr const char* kDataFileInvalidFormat = "Data File - %s is invalid";
inline constexpr const char* kDataMagicInvalidFormat = "Rodu Duvor File - %s is invalid";
inline constexpr const char* kStartFormNotSet =
    "Error -- The start form is not set in Startup, program will not start!!!";

// Checks of ours: what the terminal or the interpreter would refuse at run time.
inline constexpr const char* kStartFormMissingFormat =
    "Error -- The start form (id %u) does not exist, program will not start!!!";
inline constexpr const char* kPathNotLiteralFormat =
    "Error -- File - %s can not be copied to the terminal: its path holds a quote or a line break!";
inline constexpr const char* kNotShortNameFormat =
    "Error -- File - %s can not be copied to the terminal: \"%s\" is not an 8.3 file name!";
inline constexpr const char* kProjectNameFormat =
    "Error -- The project name \"%s\" can not name a folder on the terminal (8.3 name)!";
inline constexpr const char* kVariableNameFormat =
    "Error -- Variable - %s is not a valid BASIC name (letters, digits and _ only)!";
inline constexpr const char* kVariableCollisionFormat =
    "Error -- Variable - %s names the same program variable as another name!";
inline constexpr const char* kRecordTooLongFormat =
    "Error -- Data File - %s has records of %u characters, the terminal accepts at most %d!";
// Program lines the interpreter would refuse: their count, the first one's number and the limit.
inline constexpr const char* kLongLinesFormat =
    "Error -- %d line(s) of the program, the first line %d, are %zu characters or longer, the terminal would not load the program!";
// A form id the program's dispatch variable can not hold: form name, id.
inline constexpr const char* kFormIdTooLargeFormat =
    "Error -- Form - %s: its id %u is above 2147483647, the program can never run it!";
// Forms the "Next to" and goto lists show by name alone.
inline constexpr const char* kFormNameSharedFormat =
    "Warning -- Form - %s: %zu %s forms have this name (ids %s), the form lists can not tell them apart!";
inline constexpr const char* kFormNameEmptyFormat =
    "Warning -- The %s form with id %u has no name, the form lists can not show it!";
inline constexpr const char* kBigFontWarning =
    "Warning -- The big font does not fit the terminal's text blocks, the project is built with the small font!";

// A 1D reader setting that a hand-edited project holds beyond the two digits its command
// field has; the command sends 99 instead.
inline constexpr const char* kCcdValueTooLargeFormat =
    "Error -- 1D reader, %s page: %s is %u, at most 99 can be sent!";

// The project font: a font the generator could not build, or the texts it needs not written.
inline constexpr const char* kFontFailedFormat = "Error -- The project font %s could not be built!";
inline constexpr const char* kFontNotTwoByteFormat =
    "Error -- \"2 Bytes\" needs a Chinese face, but %s is a Western one: choose a Big5 or GBK face in Startup!";
inline constexpr const char* kFontTextsFailedFormat =
    "Error -- The work file %s could not be written, the project font can not be built!";

// Message box of a program file that could not be created or written.
inline constexpr const char* kWriteFailedFormat = "The program file %s could not be written.";

}  // namespace genmsg
