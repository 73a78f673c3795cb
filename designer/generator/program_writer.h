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

private:
    CFile& m_file;
};
