// The terminal's file access that the PC copies use; the file volumes provide it.
#pragma once

// Installed by the file volumes at start-up; a fake in tests. Every call runs in the calling task.
class TerminalFiles {
public:
    virtual ~TerminalFiles() = default;
    // The open file, or nullptr. Mode "w" creates or empties, "r" reads.
    virtual void* Open(const char* path, const char* mode) = 0;
    // The file's length in bytes, negative on failure.
    virtual long Length(void* file) = 0;
    // Bytes read or written; fewer than asked (or negative) is a failure.
    virtual long Read(void* buffer, long size, void* file) = 0;
    virtual long Write(const void* buffer, long size, void* file) = 0;
    // 0 when closed cleanly, -1 on failure.
    virtual int Close(void* file) = 0;
    // Names: whether a plain file of that name exists; 0 when removed or renamed (within its
    // folder), -1 on failure.
    virtual bool Exists(const char* path) = 0;
    virtual int Remove(const char* path) = 0;
    virtual int Rename(const char* oldPath, const char* newPath) = 0;
};

// nullptr uninstalls; without files every terminal open fails.
void PcCopy_SetTerminalFiles(TerminalFiles* files);
