// The form template file (".ate"): writing and reading its forms, recognising template
// files, and the template names of the Template folder.
#pragma once

#include "designer/project/document_prompts.h"
#include "designer/project/form.h"
#include "platform/archive/archive.h"

#include <memory>
#include <string>
#include <vector>

using FormList = std::vector<std::unique_ptr<CForm>>;

// The tag, the version words 1.0.3.0, the form count and the forms in list order.
void WriteTemplate(CArchive& ar, const FormList& forms);

// Empties forms, then reads a template into it (new forms of doc). A wrong tag or an
// unreadable version shows its message and reads nothing; a damaged file shows the
// template message and leaves forms empty. g_FileVersion is restored in every outcome.
// True when the forms were read.
bool ReadTemplate(CArchive& ar, CDravikDoc& doc, FormList& forms, DocumentPrompts& prompts);

// A file whose first 100 bytes hold the template tag from the second byte on.
bool IsTemplateFile(const std::string& path);
// "<folder>/<name>.ate".
std::string TemplatePath(const std::string& templateFolder, const CString& name);
// Names of the template files in the folder, sorted.
std::vector<CString> ListTemplateNames(const std::string& templateFolder);
// "Template<n>" with the smallest n from 1 whose file does not exist yet.
CString ProposeTemplateName(const std::string& templateFolder);
