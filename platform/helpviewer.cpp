/*
 * Finds an HTML help file on disk, shows it in a separate browser window and moves about within
 * that page. A load resolves the name to an absolute path, reads the file whole and only then
 * replaces the displayed page. Macros and clicked links both end in a scroll, never in a new load,
 * so a macro has an effect only after a load has succeeded.
 */
#include "platform/helpviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>

namespace ovalith::platform {

namespace {

// In bytes: a file of exactly 16,777,216 is still accepted, one byte more is refused.
constexpr qint64 MaxHelpFileSize = 16 * 1024 * 1024;

QString installedDataFolder() {
    return QDir(QCoreApplication::applicationDirPath() + "/../share/ovalith").absolutePath();
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("HelpViewer");
    setWindowFlag(Qt::Window);
    setWindowTitle("Ovalith 2.0 Help");
    resize(640, 560);
    // Links are ours to follow: nothing outside the help file is opened or run.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // With link opening switched off above, a click does nothing but emit this signal.
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
}

QString HelpViewer::resolve(const QString& helpFile) {
    if (helpFile.isEmpty())
        return {};
    const QFileInfo direct(helpFile);
    if (direct.isAbsolute())
        return direct.isFile() ? direct.absoluteFilePath() : QString();
    // The order matters: a file in the current folder hides an installed one of the same name.
    for (const QString& folder : {QDir::currentPath(), installedDataFolder()}) {
        const QFileInfo candidate(QDir(folder), helpFile);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

bool HelpViewer::showContents(const QString& helpFile) {
    const QString path = resolve(helpFile);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxHelpFileSize)
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Set only once the read has succeeded, so a failed call keeps the previous page and its path
    // together.
    m_file = path;
    setHtml(QString::fromUtf8(content));
    show();
    raise();
    activateWindow();
    return true;
}

bool HelpViewer::runMacro(const QString& macro) {
    // For JumpID("a.hlp","intro") group 2 gives "intro"; group 1, the file name, must be present
    // but does not affect the jump.
    static const QRegularExpression jump(R"re(^\s*JumpID\(\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\)\s*$)re");
    const QRegularExpressionMatch match = jump.match(macro);
    if (!match.hasMatch() || m_file.isEmpty())
        return false;
    const QString topic = match.captured(2);
    if (topic.isEmpty())
        verticalScrollBar()->setValue(0);
    else
        scrollToAnchor(topic);
    return true;
}

// An empty answer rather than none: for none, the document would read the named file from disk
// itself.
QVariant HelpViewer::loadResource(int, const QUrl&) { return QByteArray(); }

void HelpViewer::followLink(const QUrl& link) {
    // Only jumps within the page: "#topic".
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        scrollToAnchor(link.fragment());
}

} // namespace ovalith::platform
