/*
 * Handles the File and Help menu items and the closing of the window. Saving writes m_sample to
 * the file the user picks; loading hands the form to the reader and then sets the controls from
 * m_sample; quitting writes the automatic file if the settings changed. createFileDialogs has to
 * fill in both dialog descriptions before either is used.
 */
#include "ui/main.h"

#include "model/settingsfile.h"

#include <QCloseEvent>
#include <QFile>

namespace {

const QString SettingsFilter = QStringLiteral("Ovalith settings file (.ovt)|*.ovt");
const QString HelpFile = QStringLiteral("ov.hlp");
const QString JumpMacro = QStringLiteral("JumpID(\"\",\"%1\")");

// Converts to the platform's file name encoding, since the settings functions take a std::string
// path.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

void TForm1::createFileDialogs() {
    SaveDialog1.purpose = ovalith::platform::FileDialogSpec::Purpose::Save;
    SaveDialog1.title = QStringLiteral("Save settings");
    SaveDialog1.confirmOverwrite = true;
    SaveDialog1.folderMustExist = true;
    OpenDialog1.purpose = ovalith::platform::FileDialogSpec::Purpose::Open;
    OpenDialog1.title = QStringLiteral("Load Settings");
    OpenDialog1.fileMustExist = false;
    for (ovalith::platform::FileDialogSpec* dialog : {&SaveDialog1, &OpenDialog1}) {
        dialog->filter = SettingsFilter;
        dialog->defaultSuffix = QStringLiteral("ovt");
    }
}

void TForm1::Quit1Click() {
    // A file that cannot be created is skipped; a failed write ends here and the window stays.
    if (m_flags.SettingsChanged == 1)
        ovalith::writeSettingsFile(ovalith::AutomaticSettingsFile, m_sample);
    // Sends a close event, so closeEvent below still runs FormClose on this path.
    close();
}

void TForm1::Savesettings1Click() {
    const std::optional<QString> path = m_services.chooseFile(this, SaveDialog1);
    if (!path)
        return;
    ovalith::writeSettingsFile(localPath(*path), m_sample);
}

void TForm1::Loadsettings1Click() {
    const std::optional<QString> path = m_services.chooseFile(this, OpenDialog1);
    if (!path)
        return;
    // A failed read leaves before the controls are touched; only after a successful one are they
    // set from m_sample.
    if (!ovalith::readSettingsFile(localPath(*path), *this))
        return;
    showSize(m_sample.size);
    showFontName(m_sample.fontName);
    resetStyle();
    selectFontInList(m_sample.fontName);
    showSelectedFont(m_sample.fontName);
}

void TForm1::Instruction1Click() {
    ovalith::platform::setHelpFileName(HelpFile);
    if (m_services.showHelp(ovalith::platform::helpFileName()))
        m_services.helpMacro(JumpMacro.arg(QString()));
}

// The help viewer is not told to close: the help file name is cleared, so it stays open if it was.
void TForm1::FormClose() { ovalith::platform::setHelpFileName(QString()); }

void TForm1::closeEvent(QCloseEvent* event) {
    run(&TForm1::FormClose);
    QMainWindow::closeEvent(event);
}
