#include "ui/main.h"

#include "platform/desktop/reaction.h"
#include "platform/fonts/coverageloader.h"
#include "platform/fonts/fontfamilies.h"
#include "platform/fonts/fontfiles.h"
#include "ui/fontinfo.h"
#include "ui/unicodechars.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/glyphguard.h"
#include "ui/windowsetup.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

namespace {

// The file mark of an opened family's entry, small enough for the list's 13-pixel rows.
constexpr QSize OpenedMarkSize(9, 9);

// The local files a drag brings, or none when it brings anything else as well.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.append(url.toLocalFile());
    }
    return files;
}

QString openedFromHint(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths)
        files.append(QDir::toNativeSeparators(path));
    return QStringLiteral("Opened from %1 / Geöffnet aus %1").arg(files.join(QStringLiteral(", ")));
}

} // namespace

void TForm1::openFontFiles(const QStringList& paths) {
    QString first;
    // The windows draw the sample's text in a family as soon as it is chosen.
    const std::vector<char32_t> drawn = ovalith::ui::charactersOf(QString::fromStdString(m_sample.text));
    for (const QString& path : paths) {
        // fontconfig's list of fonts grows: the coverage index must not be read meanwhile.
        m_coverage->finishBuilding();
        const ovalith::platform::OpenedFontFile opened = ovalith::platform::openFontFile(path, drawn);
        if (!opened.error.isEmpty())
            m_services.showError(this, opened.error);
        for (const QString& family : opened.families)
            addOpenedFamily(family, opened.path);
        if (first.isEmpty() && !opened.families.isEmpty())
            first = opened.families.first();
    }
    if (first.isEmpty())
        return;
    m_coverage->fontsChanged();
    // Chosen as a click on its entry would choose it; a filter that hides it gives way.
    selectFontInList(first.toStdString());
    Fonts->scrollTo(Fonts->currentIndex());
    run(&TForm1::FontsClick);
}

// A family that is installed keeps its entry, which now names the files it is shown from.
void TForm1::addOpenedFamily(const QString& family, const QString& path) {
    const bool firstFile = !m_openedFamilies.contains(family);
    QStringList& files = m_openedFamilies[family];
    if (!files.contains(path))
        files.append(path);
    if (!Fonts->entries().contains(family))
        Fonts->insertEntry(ovalith::platform::sortedPlace(Fonts->entries(), family), family);
    else if (firstFile)
        m_installedFamilies.insert(family);
    Fonts->setIconSize(OpenedMarkSize);
    Fonts->markEntry(family, style()->standardIcon(QStyle::SP_FileIcon), openedFromHint(files));
}

bool TForm1::dropFontFiles(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = localFiles(drop->mimeData());
    if (files.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Nothing may unwind through the event filter's Qt frames.
    if (type == QEvent::Drop)
        ovalith::platform::runReaction(m_services, this, [&] { openFontFiles(files); });
    return true;
}

void TForm1::FontInformation1Click() {
    if (!m_fontInfo) {
        m_fontInfo = new TFontInfo(this);
        watchTextBoxes(m_fontInfo);
    }
    m_fontInfo->showFamily(shownFamily(m_sample.fontName));
}

void TForm1::UnicodeCharacters1Click() {
    if (!m_unicodeChars) {
        m_unicodeChars = new TUnicodeChars(this);
        watchTextBoxes(m_unicodeChars);
    }
    m_unicodeChars->showFamily(shownFamily(m_sample.fontName));
    ovalith::ui::showAndRaise(m_unicodeChars);
}

// An open window follows the family the sample is shown in; a closed one is brought up to date
// when it is opened again.
void TForm1::showFamilyInUnicodeWindow() {
    if (m_unicodeChars && m_unicodeChars->isVisible())
        m_unicodeChars->showFamily(shownFamily(m_sample.fontName));
}
