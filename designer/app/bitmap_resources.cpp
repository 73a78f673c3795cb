// The program's bitmaps, drawn at run time.
#include "designer/app/bitmap_resources.h"

#include "designer/app/form_kind_picture.h"

QImage LoadBitmapResource(int id)
{
    switch (id) {
    case IDB_TEMPLATE_PICTURE: return FormKindPicture(ActionForm).toImage();
    default: return {};
    }
}
