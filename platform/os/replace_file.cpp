// Replaces a file through a temporary file and a rename.
#include "platform/os/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Makes an empty temporary file, sets its permissions, lets the caller fill it and renames it over
// the target. The temporary name keeps the target's folder because rename cannot cross file
// systems: "a/b.txt" gives "a/.b.txt." plus six characters that mkstemp fills in.
std::string temporaryPathFor(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::function<void(CFile&)>& write, std::string* error)
{
    std::string temporary = temporaryPathFor(path);
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the target's permissions, or the usual ones.
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back straight away.
        mode_t mask = ::umask(0);
        ::umask(mask);
        // A mask of 022 gives 0644.
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    auto fail = [&](const std::string& reason) {
        std::remove(temporary.c_str());
        if (error) *error = reason;
        return false;
    };
    try {
        CFile file;
        CFileException openError(CFileException::none, temporary);
        // Opening by name empties the file but keeps the permissions set above.
        if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &openError))
            return fail(openError.what());
        write(file);
        file.Flush();
        // Closed inside the try so that a failing close throws and stops the rename; the
        // destructor would drop the error.
        file.Close();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(path + ": " + std::strerror(errno));
    return true;
}

}  // namespace platform
