#pragma once

#include "reports/ReportDocument.h"

#include <QFont>

// Reports are laid out and painted in dots of 1/1200 inch, the resolution of the PDF writer,
// whatever the device: fonts get their size in these dots, so a line breaks at the same word
// in the preview, on paper and in a PDF file.
namespace ReportFonts {

inline constexpr qreal DotsPerInch = 1200;
inline constexpr qreal DotsPerMm = DotsPerInch / 25.4;

// DejaVu Sans: it has every Turkish letter and is embedded in the PDF files.
QFont font(const ReportFont &font);
// The line spacing of that font in dots, worked out once per font and thread: a long list has
// many cells.
qreal lineSpacing(const ReportFont &font);
// A number that tells fonts apart, for caches.
quint64 key(const ReportFont &font);

} // namespace ReportFonts
