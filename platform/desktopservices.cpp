/*
 * Asks the user questions through modal dialogs and shows the help window. The DesktopServices
 * methods get a dialog from one of the make functions, run it with exec() and turn the outcome
 * into a bool or an optional. The make functions only build and configure, so a dialog can be had
 * from them without being shown. A FileDialogSpec carries the settings into the file dialog, and
 * chooseFile() writes the chosen name back into it, so the next dialog made from the same spec
 * starts on that file. The help viewer is kept between calls: showHelp() creates it, and
 * helpMacro() has no effect before that.
 */
#include "platform/desktopservices.h"

#include "platform/helpviewer.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace ovalith::platform {

namespace {

// A file dialog that stays open while the chosen file's folder does not exist, when that folder
// is required.
class SettingsFileDialog : public QFileDialog {
public:
    SettingsFileDialog(QWidget* parent, bool folderMustExist)
        : QFileDialog(parent), m_folderMustExist(folderMustExist) {}

    // Only the first chosen file is checked, and a path that is itself an existing folder passes
    // on to QFileDialog. With "/a/b/x.cfg" chosen and no folder "/a/b", the warning appears.
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (m_folderMustExist && !chosen.isEmpty()) {
            const QFileInfo file(chosen.first());
            if (!file.isDir() && !file.absoluteDir().exists()) {
                // Qt's own words for it, so the message comes in the user's language.
                QMessageBox::warning(this, windowTitle(),
                                     QCoreApplication::translate("QFileDialog",
                                                                 "%1\nDirectory not found.\nPlease verify the "
                                                                 "correct directory name was given.")
                                         .arg(QDir::toNativeSeparators(file.absolutePath())));
                // Without the base class's accept() the dialog's exec() keeps running, so the user
                // can correct the name.
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_folderMustExist;
};

} // namespace

// Custom colours belong to QColorDialog as a whole, not to one dialog, so setting them here serves
// the dialogs makeColorDialog() builds later.
DesktopServices::DesktopServices() {
    // The colour dialog starts with its custom colour places empty, whatever another program
    // left in Qt's shared settings.
    for (int place = 0; place < QColorDialog::customCount(); ++place)
        QColorDialog::setCustomColor(place, QColor(Qt::white));
}

// Defined where helpviewer.h is included, as deleting m_helpViewer needs the complete HelpViewer
// type.
DesktopServices::~DesktopServices() = default;

bool DesktopServices::confirm(QWidget* parent, const QString& text) {
    return makeConfirmBox(parent, text)->exec() == QMessageBox::Ok;
}

void DesktopServices::showError(QWidget* parent, const QString& message) {
    makeErrorBox(parent, message)->exec();
}

std::optional<QColor> DesktopServices::pickColor(QWidget* parent, const QColor& initial) {
    const std::unique_ptr<QColorDialog> dialog = makeColorDialog(parent, initial);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->selectedColor();
}

// The spec changes only when a file was chosen; after a cancel it still holds the earlier name.
std::optional<QString> DesktopServices::chooseFile(QWidget* parent, FileDialogSpec& spec) {
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, spec);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    spec.fileName = dialog->selectedFiles().first();
    return spec.fileName;
}

bool DesktopServices::showHelp(const QString& file) {
    if (!m_helpViewer) {
        m_helpViewer = std::make_unique<HelpViewer>();
        // The help window outlives no quit: the program ends with its main window.
        m_helpViewer->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return m_helpViewer->showContents(file);
}

// False until showHelp() has created the viewer; the macro is not kept for later.
bool DesktopServices::helpMacro(const QString& macro) { return m_helpViewer && m_helpViewer->runMacro(macro); }

std::unique_ptr<QMessageBox> makeConfirmBox(QWidget* parent, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Warning!"), text,
                                             QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setDefaultButton(QMessageBox::Ok);
    // Escape and the window's close button count as Cancel, so confirm() returns false for them.
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle, errorBoxText(message),
                                             QMessageBox::Ok, parent);
    // Qt would otherwise guess the format, and a message containing something like "<b>" could
    // lose those characters as markup.
    box->setTextFormat(Qt::PlainText);
    // Users copy error messages into reports and searches.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

std::unique_ptr<QColorDialog> makeColorDialog(QWidget* parent, const QColor& initial) {
    return std::make_unique<QColorDialog>(initial, parent);
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogSpec& spec) {
    const bool saving = spec.purpose == FileDialogSpec::Purpose::Save;
    auto dialog = std::make_unique<SettingsFileDialog>(parent, spec.folderMustExist);
    dialog->setWindowTitle(spec.title);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(spec.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The option switches the question off, hence the negation.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
    dialog->setNameFilters(fileDialogFilters(spec.filter));
    dialog->setDefaultSuffix(spec.defaultSuffix);
    dialog->setDirectory(spec.initialDirectory.isEmpty() ? QDir::currentPath() : spec.initialDirectory);
    // The name comes after the directory: an absolute name moves the dialog to its own folder,
    // which a later setDirectory() would undo.
    if (!spec.fileName.isEmpty())
        dialog->selectFile(spec.fileName);
    return dialog;
}

// Turns pairs of description and patterns into Qt's form: "Settings|*.ini;*.cfg|All|*" gives
// "Settings (*.ini *.cfg)" and "All (*)".
QStringList fileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // A last description without patterns is dropped, and an empty filter, which splits into one
    // empty part, gives no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Both texts go in with one arg() call, so a "%2" inside the description is not taken for
        // a place to fill.
        entries.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return entries;
}

} // namespace ovalith::platform
