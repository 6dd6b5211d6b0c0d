/*
 * Installs font families opened from files into the user's font folder, and moves installed ones
 * to the trash. Both ways make a plan, put their questions, and only then touch files, ending with
 * a run of fc-cache. They share m_userFontsBusy, which is set when the work starts and bars a
 * second installation or removal until the cache run is over or the copying has failed.
 */
#include "ui/main.h"

#include "platform/fonts/userfonts.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/statusnote.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStyle>
#include <QThread>

#include <memory>

using ovalith::platform::FontCopy;
using ovalith::platform::userFontFolder;

namespace {

// An upper limit: waitForFinished gives up after five seconds, so a stuck fc-cache cannot hold up
// quitting for good.
constexpr int CacheWaitOnQuitMilliseconds = 5000;

QString installedHint(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    // One arg call fills both places, since it replaces every occurrence of %1.
    return QStringLiteral("Installed for you in %1 / Für Sie installiert in %1").arg(shown);
}

QString replaceQuestion(const FontCopy& copy) {
    return QStringLiteral(
               "Your font folder already holds another file named \"%1\".\n\nReplace it with \"%2\"?")
        .arg(QFileInfo(copy.target).fileName(), QDir::toNativeSeparators(copy.source));
}

QString removeQuestion(const QString& family, const QStringList& files) {
    QStringList shown;
    for (const QString& file : files)
        shown.append(QDir::toNativeSeparators(file));
    // Both values go in with a single arg call, so a family name that itself contains "%2" is left
    // as it is; chained calls would replace it.
    return QStringLiteral("Move the files of \"%1\" to the trash?\n\n%2")
        .arg(family, shown.join(QLatin1Char('\n')));
}

} // namespace

// Install applies to a family opened from files and not installed; Remove to any listed family,
// and tells why when the family is not the user's own.
void TForm1::enableUserFontItems() {
    const QString family = shownFamily(m_sample.fontName);
    InstallFont1->setEnabled(!m_userFontsBusy && m_openedFamilies.contains(family) &&
                             !isInstalledFamily(family));
    RemoveFont1->setEnabled(!m_userFontsBusy && Fonts->entries().contains(family));
}

bool TForm1::isInstalledFamily(const QString& family) const { return m_installedFamilies.contains(family); }

// The question comes first; the copying runs beside the window, and fontconfig's cache is brought
// up to date after it.
void TForm1::InstallFont1Click() {
    const QString family = shownFamily(m_sample.fontName);
    if (m_userFontsBusy || !m_openedFamilies.contains(family) || isInstalledFamily(family))
        return;
    const ovalith::platform::InstallPlan plan =
        ovalith::platform::planInstall(m_openedFamilies.value(family), userFontFolder());
    if (!plan.error.isEmpty()) {
        m_services.showError(this, plan.error);
        return;
    }
    // Nothing is copied until each differing file has been confirmed, and a single "no" gives up
    // the whole installation, not just that file.
    for (const FontCopy& copy : plan.copies) {
        if (copy.state == FontCopy::State::Differs && !m_services.confirm(this, replaceQuestion(copy)))
            return;
    }
    m_userFontsBusy = true;
    m_statusNote->showNote(QStringLiteral("Installing %1 for you\u2026").arg(family));
    // Shared by the thread, which writes it, and the finished handler, which reads it once the
    // thread's work is over; that order makes a lock unnecessary.
    auto error = std::make_shared<QString>();
    QThread* copier = QThread::create([plan, error] { *error = ovalith::platform::installFonts(plan); });
    // With the window as context, the handler runs in the window's thread, where finishInstall may
    // show messages and change widgets.
    connect(copier, &QThread::finished, this, [this, copier, family, error] {
        copier->deleteLater();
        finishInstall(family, *error);
    });
    copier->start();
}

// A failed copy frees the menu items at once and leaves the cache alone. After a good one they
// stay blocked until fc-cache is done, and only then is the family marked as installed.
void TForm1::finishInstall(const QString& family, const QString& error) {
    if (!error.isEmpty()) {
        m_userFontsBusy = false;
        m_services.showError(this, error);
        return;
    }
    updateFontCache(userFontFolder(), [this, family] {
        m_userFontsBusy = false;
        markInstalled(family);
    });
}

void TForm1::markInstalled(const QString& family) {
    m_installedFamilies.insert(family);
    Fonts->markEntry(family, style()->standardIcon(QStyle::SP_DialogApplyButton),
                     installedHint(userFontFolder()));
    m_statusNote->showNote(QStringLiteral("%1 is installed for you").arg(family));
}

// fc-cache runs as a program of its own, with the folder as its one argument, never through a
// shell; without it fontconfig still notices the changed folder, only later. Quitting waits for it
// rather than leave the cache half-written.
void TForm1::updateFontCache(const QString& folder, const std::function<void()>& done) {
    // Owned by the application rather than the window, so the process can outlast the window.
    auto* cache = new QProcess(QCoreApplication::instance());
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, cache,
            [cache] { cache->waitForFinished(CacheWaitOnQuitMilliseconds); });
    cache->setProgram(QStringLiteral("fc-cache"));
    cache->setArguments({folder});
    cache->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cache->setStandardOutputFile(QProcess::nullDevice());
    connect(cache, &QProcess::finished, cache, &QObject::deleteLater);
    // The exit code is not looked at: a run of fc-cache that fails still counts as done, so
    // m_userFontsBusy is cleared.
    connect(cache, &QProcess::finished, this, done);
    // A program that fails to start never emits finished, so the clean-up and done happen here.
    // After a crash finished does follow, and calling done here too would run it twice.
    connect(cache, &QProcess::errorOccurred, this, [cache, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        cache->deleteLater();
        done();
    });
    cache->start();
}

// The family leaves the list; the sample keeps its font name, shown as any missing font is.
void TForm1::RemoveFont1Click() {
    const QString family = shownFamily(m_sample.fontName);
    if (m_userFontsBusy)
        return;
    const QString folder = userFontFolder();
    const ovalith::platform::RemovalPlan plan =
        ovalith::platform::planRemoval(family, ovalith::platform::installedFamilyFiles(family), folder);
    if (!plan.refusal.isEmpty()) {
        m_services.showError(this, plan.refusal);
        return;
    }
    if (!m_services.confirm(this, removeQuestion(family, plan.files)))
        return;
    const QString refused = ovalith::platform::moveFontsToTrash(plan.files);
    if (!refused.isEmpty())
        m_services.showError(this, refused);
    // An error alone does not end the removal; what is still installed decides. If the files are
    // the same as planned, the family stays listed. If one of two has gone, the family leaves the
    // list.
    if (ovalith::platform::installedFamilyFiles(family) == plan.files)
        return;
    m_userFontsBusy = true;
    // Unlike an installation, a removal updates the list at once; only the busy flag waits for
    // fc-cache.
    updateFontCache(folder, [this] { m_userFontsBusy = false; });
    Fonts->removeEntry(family);
    m_installedFamilies.remove(family);
    m_openedFamilies.remove(family);
    m_statusNote->showNote(QStringLiteral("%1 was moved to the trash").arg(family));
}
