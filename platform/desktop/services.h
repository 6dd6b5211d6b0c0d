#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace ovalith::platform {

// The application's title; the desktop shows it for the program, and the error box carries it.
inline const QString ApplicationTitle = QStringLiteral("Ovalith 2.0");

// What a file dialog shows and what it remembers from one opening to the next.
struct FileDialogSpec {
    enum class Purpose { Open, Save };

    Purpose purpose = Purpose::Open;
    QString title;
    // Pairs of description and pattern separated by bars: "Ovalith settings file (.ovt)|*.ovt".
    QString filter;
    QString defaultSuffix;    // without the dot; appended to a name typed without one
    QString fileName;         // offered on opening; the accepted choice is stored here
    QString initialDirectory; // empty: the process's current directory at the time of opening
    bool confirmOverwrite = false;
    bool folderMustExist = false;
    bool fileMustExist = false;
    // Several existing files may be chosen at once (chooseFiles).
    bool severalFiles = false;
    // The description of the file type shown, remembered as the user last chose it; with several
    // types, the suffix of the chosen one replaces defaultSuffix. Empty: the first.
    QString selectedFilter;
};

// The desktop services the windows use, behind one interface so that tests answer them without
// a real modal dialog.
class Services {
public:
    virtual ~Services() = default;

    // An OK/Cancel question captioned "Warning!" without an icon; true only on OK.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // The error box: the application title as caption, an error icon, an OK button, and the
    // message as errorBoxText gives it.
    virtual void showError(QWidget* parent, const QString& message) = 0;
    // The colour dialog opened on the initial colour; nothing when cancelled.
    virtual std::optional<QColor> pickColor(QWidget* parent, const QColor& initial) = 0;
    // An open or save dialog set up from the dialog's description; the chosen path, also stored
    // in its fileName, or nothing when cancelled.
    virtual std::optional<QString> chooseFile(QWidget* parent, FileDialogSpec& spec) = 0;
    // An open dialog for one or more existing files; the chosen paths, or nothing when cancelled.
    // The folder they were chosen in becomes the dialog's initialDirectory.
    virtual std::optional<QStringList> chooseFiles(QWidget* parent, FileDialogSpec& spec) = 0;
    // The print dialog, which sets the printer up; false when cancelled.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    // Asks the help viewer for the contents of a help file; false when that fails.
    virtual bool showHelp(const QString& file) = 0;
    // Sends a macro such as JumpID("","") to the help viewer; false when that fails.
    virtual bool helpMacro(const QString& macro) = 0;
};

// The application's help file name, kept as a property of the application object.
void setHelpFileName(const QString& file);
QString helpFileName();

// The error box's text: the message with "." appended when its last character sorts after "."
// (every letter, digit and non-ASCII character does; "!", "," and "." itself do not).
QString errorBoxText(const QString& message);

} // namespace ovalith::platform
