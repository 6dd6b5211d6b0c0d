#include "ui/main.h"

#include "platform/fontfiles.h"
#include "platform/reaction.h"
#include "ui/fontinfo.h"
#include "ui/fontlist.h"

#include <QCollator>
#include <QDir>
#include <QDropEvent>
#include <QLocale>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>

#include <algorithm>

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
    for (const QString& path : paths) {
        const ovalith::platform::OpenedFontFile opened = ovalith::platform::openFontFile(path);
        if (!opened.error.isEmpty()) {
            m_services.showError(this, opened.error);
            continue;
        }
        for (const QString& family : opened.families)
            addOpenedFamily(family, opened.path);
        if (first.isEmpty())
            first = opened.families.first();
    }
    if (first.isEmpty())
        return;
    {
        const QSignalBlocker programSelection(Fonts);
        Fonts->setCurrentRow(static_cast<int>(m_families.indexOf(first)));
    }
    Fonts->scrollToItem(Fonts->currentItem());
    run(&TForm1::FontsClick);
}

// A family that is installed keeps its entry, which now names the files it is shown from.
void TForm1::addOpenedFamily(const QString& family, const QString& path) {
    QStringList& files = m_openedFamilies[family];
    if (!files.contains(path))
        files.append(path);
    qsizetype row = m_families.indexOf(family);
    if (row < 0) {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        row = std::upper_bound(m_families.begin(), m_families.end(), family,
                               [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; }) -
              m_families.begin();
        m_families.insert(row, family);
        const QSignalBlocker programSelection(Fonts);
        Fonts->insertItem(static_cast<int>(row), family);
    }
    Fonts->setIconSize(OpenedMarkSize);
    QListWidgetItem* entry = Fonts->item(static_cast<int>(row));
    entry->setToolTip(openedFromHint(files));
    entry->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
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
        letMenuShortcutsWinIn(m_fontInfo);
    }
    m_fontInfo->showFamily(shownFamily(m_sample.fontName));
}
