#pragma once

#include "ui/fontsheet.h"

#include <QPageLayout>
#include <QString>

#include <optional>

class QPrinter;

namespace ovalith::ui {

enum class FontSheetFormat { Pdf, Png, Svg };

// The format a file name asks for by its suffix, in any case; nothing for another suffix.
std::optional<FontSheetFormat> specimenFormatOf(const QString& path);

// The page a specimen is laid out for: A4, or Letter where the locale measures in inches, with
// margins of 15 mm. PNG and SVG drawings are one page of its width and the specimen's height.
QPageLayout specimenPage();

// Writes a specimen to a file in the format its suffix names: PDF pages with the fonts embedded, a
// PNG image at the resolution given, or an SVG drawing with the text as outlines. The file appears
// whole or not at all. Returns an error message naming the file, or nothing.
QString writeSpecimen(const FontSheetContent& content, const QString& path, int pngDotsPerInch);

// Prints a specimen on a printer the print dialog set up; an error message, or nothing.
QString printSpecimen(const FontSheetContent& content, QPrinter& printer);

} // namespace ovalith::ui
