// The form editors' shell fixture and the golden preview pictures.
#include "form_editors_shell.h"

#include "designer/app/form_drawing.h"
#include "designer/project/preview_raster.h"

#include <QImage>

#include <cstdlib>
#include <stdexcept>

// Gives the form editor tests their way to find, edit and create forms by name, and compares
// rendered previews with stored pictures. A form is looked up in the document, its kind then
// selects the tree group that is searched, and the drivers passed in handle the dialogs that open.
// The picture comparison stands apart from the fixture and either checks against the golden file
// or rewrites it.
CForm& FormEditorsShell::formNamed(const char* name)
{
    for (const auto& form : doc->m_FormList)
        if (form->m_strName == name) return *form;
    // An ASSERT macro cannot be used in a function that returns a reference, so a missing form
    // ends the test by exception.
    throw std::runtime_error(std::string("no form ") + name);
}

void FormEditorsShell::editFromTree(const char* name, const Drivers& drivers)
{
    const CForm& form = formNamed(name);
    QTreeWidgetItem* group = frame->TreePane().GroupItem(CBracketFrame::GroupOfFormKind(form.m_nKind));
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < group->childCount() && !item; ++i)
        if (group->child(i)->text(0) == name) item = group->child(i);
    // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for fatal
    // failures itself.
    ASSERT_NE(item, nullptr) << name;
    Run(drivers, [&] { doubleClick(item); });
}

void FormEditorsShell::newForm(int command, const char* name, const Drivers& drivers)
{
    // The name is queued before the command runs, because the name dialog appears while Command is
    // still executing.
    answerNameDialogs({std::string(name)});
    Command(command, drivers);
}

void ExpectGoldenPreview(const PreviewRaster& picture, const std::string& name)
{
    const QString path = QString(QV_SOURCE_DIR "/designer/dialogs/tests/golden/") + QString::fromStdString(name) + ".png";
    const QImage actual = ToQImage(picture);
    // Only the presence of the variable counts, so even a value of 0 rewrites the golden picture
    // and skips the comparison.
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(actual.convertToFormat(QImage::Format_Indexed8).save(path)) << path.toStdString();
        return;
    }
    // Both pictures are compared as plain RGB values. A file that cannot be read gives a null
    // image, which stays null through the conversion and is caught next.
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
    // Equal sizes keep the pixel loop within both images.
    ASSERT_EQ(golden.size(), actual.size());
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) differing += golden.pixel(x, y) != actual.pixel(x, y);
    if (differing) actual.save(QString(QV_BINARY_DIR "/") + QString::fromStdString(name) + "-actual.png");
    EXPECT_EQ(differing, 0) << name << ": the actual picture is in the build folder";
}
