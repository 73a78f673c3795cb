// Painting the terminal screen pictures with Qt: a composed picture as an image, the
// status bar's texts, and the pictures of a form (CForm::DrawThumbnail, DrawButtonPicture).
#pragma once

#include "designer/project/form.h"

#include <QImage>

class QPainter;

QImage ToQImage(const PreviewRaster& raster);
// "A" and "12:00" in white over the status bar strip of a 320 x 320 picture painted at the
// painter's origin.
void DrawStatusBarTexts(QPainter& painter);
// The form's whole 320 x 320 screen picture, status bar texts included.
QImage FormScreenImage(const CForm& form);
// The form's grid cell in canvas pixels (the alternate cell when the form uses it).
QRect FormCellRect(const CForm& form);
// The thumbnail's rectangle in canvas pixels, in the form's cell.
QRect ThumbnailRect(const CForm& form);
