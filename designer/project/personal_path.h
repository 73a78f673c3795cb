// The "[PERSONAL]" rule: PC paths inside the documents folder are stored relative to it,
// so a project moves between users and machines with its files.
#pragma once

#include "platform/archive/cstring.h"

#include <string_view>

inline constexpr std::string_view kPersonalMarker = "[PERSONAL]";

// The stored form of a path, given the documents folder.
CString ToStoredPath(const CString& path, std::string_view documentsFolder);
// The path a stored string stands for, given the documents folder.
CString FromStoredPath(const CString& stored, std::string_view documentsFolder);
