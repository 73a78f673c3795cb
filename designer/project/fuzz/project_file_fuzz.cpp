// Fuzzes the project file and template readers with arbitrary bytes.
#include "designer/project/document.h"
#include "designer/project/template_file.h"

#include <cstdint>
#include <cstdlib>

// Loads the input as a project and, if that succeeds, stores it again in memory; the same bytes
// then go to the template reader, with the same document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // The static initialiser runs once per process, before the first document is created.
    static const int documents = setenv("QV_DOCUMENTS_DIR", "/nonexistent/Documents", 1);
    (void)documents;
    std::span<const std::uint8_t> bytes(data, size);
    SilentDocumentPrompts prompts;
    CDravikDoc doc;
    doc.SetPrompts(&prompts);
    try {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        doc.Serialize(ar);
        // What was read must store again.
        CMemFile out;
        CArchive store(out, CArchive::store);
        doc.Serialize(store);
    } catch (const CArchiveException&) {
    }
    // A new file starts reading at the first byte again.
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    FormList forms;
    ReadTemplate(ar, doc, forms, prompts);
    return 0;
}
