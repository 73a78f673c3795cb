// Finding the installed face for a logical font description, through fontconfig.
#pragma once

#include "platform/types/logfont.h"

#include <string>

namespace fontgen {

struct FaceMatch {
    std::string file;            // empty when nothing matched
    int index = 0;      // face within a collection file
    std::string family;  // the matched face's first family name
};

// Asks fontconfig, through a configuration of its own that it frees again.
class FaceMatcher {
public:
    FaceMatcher();
    ~FaceMatcher();
    FaceMatcher(const FaceMatcher&) = delete;
    FaceMatcher& operator=(const FaceMatcher&) = delete;

    // The face offered for the face name, weight and italic of logFont. With a language,
    // faces that cover it are preferred when the name itself is not installed.
    FaceMatch MatchFace(const LOGFONT& logFont, const char* language) const;
    // A face that covers the language, for characters the named face lacks.
    FaceMatch MatchFallbackFace(const LOGFONT& logFont, const char* language) const;

private:
    FaceMatch Match(const std::string& family, const LOGFONT& logFont, const char* language) const;
    void* config = nullptr;  // FcConfig*
};

}  // namespace fontgen
