#include "platform/desktop/desktopservices.h"

#include "platform/desktop/chosenfile.h"
#include "platform/desktop/plaintext.h"
#include "platform/help/helpviewer.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>

namespace ovalith::platform {

DesktopServices::DesktopServices() {
    // The colour dialog starts with its custom colour places empty, whatever another program
    // left in Qt's shared settings; they stay empty for this program alone (ColorDialogDeleter).
    for (int place = 0; place < QColorDialog::customCount(); ++place)
        QColorDialog::setCustomColor(place, QColor(Qt::white));
}

DesktopServices::~DesktopServices() = default;

bool DesktopServices::confirm(QWidget* parent, const QString& text) {
    return makeConfirmBox(parent, text)->exec() == QMessageBox::Ok;
}

void DesktopServices::showError(QWidget* parent, const QString& message) {
    makeErrorBox(parent, message)->exec();
}

std::optional<QColor> DesktopServices::pickColor(QWidget* parent, const QColor& initial) {
    const auto dialog = makeColorDialog(parent, initial);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->selectedColor();
}

std::optional<QString> DesktopServices::chooseFile(QWidget* parent, FileDialogSpec& spec) {
    const ChosenFileQuestions questions{
        [&](const QString& path) {
            return makeReplaceBox(parent, spec.title, path)->exec() == QMessageBox::Yes;
        },
        [&](const QString& folder) { makeFolderMissingBox(parent, spec.title, folder)->exec(); }};
    const auto runDialog = [parent](FileDialogSpec& shown) -> std::optional<QString> {
        const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, shown);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        shown.selectedFilter = selectedFilterDescription(shown, dialog->selectedNameFilter());
        return dialog->selectedFiles().first();
    };
    return chooseSettledFile(spec, runDialog, questions);
}

std::optional<QStringList> DesktopServices::chooseFiles(QWidget* parent, FileDialogSpec& spec) {
    const QString currentFolder = QDir::currentPath();
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, spec);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (QDir::currentPath() != currentFolder)
        QDir::setCurrent(currentFolder);
    const QStringList files = dialog->selectedFiles();
    if (!accepted || files.isEmpty())
        return std::nullopt;
    spec.initialDirectory = QFileInfo(files.first()).absolutePath();
    return files;
}

bool DesktopServices::setUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopServices::showHelp(const QString& file) {
    if (!m_helpViewer) {
        m_helpViewer = std::make_unique<HelpViewer>(
            [this](QWidget* parent, const QString& message) { showError(parent, message); });
        // The help window outlives no quit: the program ends with its main window.
        m_helpViewer->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return m_helpViewer->showContents(file);
}

bool DesktopServices::helpMacro(const QString& macro) { return m_helpViewer && m_helpViewer->runMacro(macro); }

std::unique_ptr<QMessageBox> makeConfirmBox(QWidget* parent, const QString& text) {
    auto box = plainMessageBox(QMessageBox::NoIcon, QStringLiteral("Warning!"), text,
                               QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message) {
    auto box = plainMessageBox(QMessageBox::Critical, ApplicationTitle, errorBoxText(message), QMessageBox::Ok,
                               parent);
    // Users copy error messages into reports and searches.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

// Qt writes the custom colours into its settings file in the user's configuration folder, shared by
// every Qt program of the user, whenever a colour dialog goes once a program has set them, as this one
// does. While the dialog goes, Qt's user settings lead to a folder that cannot be made, so that file
// stays as it was; reading it is left alone.
void ColorDialogDeleter::operator()(QColorDialog* dialog) const {
    const QString userSettings =
        QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).path();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    delete dialog;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
}

std::unique_ptr<QColorDialog, ColorDialogDeleter> makeColorDialog(QWidget* parent, const QColor& initial) {
    return std::unique_ptr<QColorDialog, ColorDialogDeleter>(new QColorDialog(initial, parent));
}

std::unique_ptr<QMessageBox> makeReplaceBox(QWidget* parent, const QString& title, const QString& path) {
    auto box = plainMessageBox(QMessageBox::Warning, title, replaceExistingQuestion(path),
                               QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> makeFolderMissingBox(QWidget* parent, const QString& title,
                                                  const QString& folder) {
    return plainMessageBox(QMessageBox::Warning, title, folderMissingMessage(folder), QMessageBox::Ok, parent);
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogSpec& spec) {
    const bool saving = spec.purpose == FileDialogSpec::Purpose::Save;
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setWindowTitle(spec.title);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (spec.severalFiles)
        dialog->setFileMode(QFileDialog::ExistingFiles);
    else
        dialog->setFileMode(spec.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog would ask about the name as typed, "plain" where "plain.ovt" is written;
    // chooseSettledFile asks about the file that is written.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(fileDialogFilters(spec.filter));
    // No default suffix here: a desktop's dialog would return the name as typed and Qt would add
    // the suffix afterwards, so chooseSettledFile adds it.
    dialog->setDirectory(spec.initialDirectory.isEmpty() ? QDir::currentPath() : spec.initialDirectory);
    if (!spec.fileName.isEmpty())
        dialog->selectFile(spec.fileName);
    const QStringList filters = fileDialogFilters(spec.filter);
    const QStringList descriptions = filterDescriptions(spec.filter);
    if (const qsizetype selected = descriptions.indexOf(spec.selectedFilter); selected >= 0)
        dialog->selectNameFilter(filters.value(selected));
    return dialog;
}

QStringList filterDescriptions(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        descriptions.append(parts[i]);
    return descriptions;
}

QString selectedFilterDescription(const FileDialogSpec& spec, const QString& selectedNameFilter) {
    // Qt's own dialog reports the entry without its patterns when it hides them; a desktop's whole.
    const QStringList descriptions = filterDescriptions(spec.filter);
    qsizetype selected = fileDialogFilters(spec.filter).indexOf(selectedNameFilter);
    if (selected < 0)
        selected = descriptions.indexOf(selectedNameFilter);
    return selected < 0 ? spec.selectedFilter : descriptions.value(selected);
}

QStringList fileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        entries.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return entries;
}

} // namespace ovalith::platform
