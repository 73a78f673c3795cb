// Writes the generated program: one statement per line, each ended by CR LF, straight into
// the output file. A failing write throws the file's CFileException to the build driver.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/archive/file.h"

#include <string_view>

class ProgramWriter {
public:
    explicit ProgramWriter(CFile& file) : m_file(file) {}

    // The text and CR LF.
    void Line(std::string_view text);
    // printf-style text and CR LF ("%%" gives one "%").
    void LineF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A bare CR LF.
    void EmptyLine() { Line({}); }
    // Bytes as they are, without a line end.
    void Raw(std::string_view bytes);

    CFile& File() { return m_file; }

    // Lines the terminal refuses to load (kLongestLine bytes or more, CR LF included): how
    // many, and the number of the first (from 1).
    int LongLines() const { return m_longLines; }
    int FirstLongLine() const { return m_firstLongLine; }

private:
    void countLines(std::string_view bytes);

    CFile& m_file;
    size_t m_lineLength = 0;
    int m_lineNumber = 1;
    int m_longLines = 0;
    int m_firstLongLine = 0;
};

// The terminal's interpreter refuses to load a program holding a line of this many bytes,
// its CR LF included.
inline constexpr size_t kLongestLine = 4080;
// A string the interpreter holds has at most this many characters; a longer literal is cut.
inline constexpr int kLongestString = 2048;
