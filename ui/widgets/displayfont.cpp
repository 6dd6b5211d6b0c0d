/*
 * Turns sample font names and point sizes into the fonts used for display. honestFont clamps a
 * size with displayPoints before pixelsForPoints converts it, while displayFamily settles which
 * family a possibly shortened name stands for.
 */
#include "ui/widgets/displayfont.h"

#include <QWidget>

#include "model/sample.h"
#include "model/textencoding.h"

#include <QApplication>

#include <algorithm>

namespace ovalith::ui {

QFont windowFont(int pixels, bool bold) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

int pixelsForPoints(int points) {
    constexpr int DotsPerInch = 96;
    constexpr int PointsPerInch = 72;
    // Widened first, as a large 32-bit size times 96 would overflow an int.
    const long long scaled = static_cast<long long>(points) * DotsPerInch;
    const long long half = PointsPerInch / 2;
    // Division truncates toward zero, so half the divisor is added away from zero: 8 points give
    // (768 + 36) / 72 = 11, and -8 give -11.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / PointsPerInch : (scaled - half) / PointsPerInch);
}

int displayPoints(std::int32_t points) {
    return std::clamp<std::int32_t>(points, MinDisplayPoints, MaxDisplayPoints);
}

QString displayFamily(const std::string& fontName, const QString& picked, const QStringList& families) {
    const QString name = QString::fromStdString(fontName);
    if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
        return QApplication::font().family();
    // A name below the limit cannot have been cut, so it is taken as it is.
    if (characterCount(fontName) < Sample::MaxFontNameLength)
        return name;
    const auto cutTo = [&](const QString& family) {
        return family.startsWith(name) &&
               firstCharacters(family.toStdString(), Sample::MaxFontNameLength) == fontName;
    };
    if (!picked.isEmpty() && cutTo(picked))
        return picked;
    if (families.contains(name))
        return name;
    const auto longer = std::find_if(families.begin(), families.end(), cutTo);
    return longer == families.end() ? name : *longer;
}

QFont honestFont(const QString& family, std::int32_t points) {
    QFont font(family);
    font.setPixelSize(pixelsForPoints(displayPoints(points)));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void keepFontUnmerged(QWidget* control) {
    QFont font = control->font();
    if (font.styleStrategy() & QFont::NoFontMerging)
        return;
    // The flag is added to the strategy already set, keeping its other bits.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    control->setFont(font);
}

} // namespace ovalith::ui
