#pragma once

#include "platform/desktop/services.h"

#include <QStringList>

#include <memory>

class QColorDialog;
class QFileDialog;
class QMessageBox;

namespace ovalith::platform {
class HelpViewer;
}

namespace ovalith::platform {

// The services as the desktop gives them: Qt's message boxes and dialogs, run modally.
class DesktopServices : public Services {
public:
    DesktopServices();
    ~DesktopServices() override;

    bool confirm(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& message) override;
    std::optional<QColor> pickColor(QWidget* parent, const QColor& initial) override;
    std::optional<QString> chooseFile(QWidget* parent, FileDialogSpec& spec) override;
    std::optional<QStringList> chooseFiles(QWidget* parent, FileDialogSpec& spec) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
    bool showHelp(const QString& file) override;
    bool helpMacro(const QString& macro) override;

private:
    std::unique_ptr<HelpViewer> m_helpViewer;
};

// Deletes a colour dialog without the custom colours reaching the settings file that every Qt program
// of the user shares.
struct ColorDialogDeleter {
    void operator()(QColorDialog* dialog) const;
};

// The dialogs the services run, built but not yet shown.
std::unique_ptr<QMessageBox> makeConfirmBox(QWidget* parent, const QString& text);
std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message);
std::unique_ptr<QColorDialog, ColorDialogDeleter> makeColorDialog(QWidget* parent, const QColor& initial);
// Asks before an existing file is replaced; only Yes replaces it.
std::unique_ptr<QMessageBox> makeReplaceBox(QWidget* parent, const QString& title, const QString& path);
std::unique_ptr<QMessageBox> makeFolderMissingBox(QWidget* parent, const QString& title, const QString& folder);
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogSpec& spec);

// A filter of description|pattern pairs as the entries Qt's file dialog takes:
// "Ovalith settings file (.ovt)|*.ovt" becomes the one entry "Ovalith settings file (.ovt) (*.ovt)",
// of which the dialog shows the description alone.
QStringList fileDialogFilters(const QString& filter);
// The descriptions alone, and the description of the entry a dialog reports as selected.
QStringList filterDescriptions(const QString& filter);
QString selectedFilterDescription(const FileDialogSpec& spec, const QString& selectedNameFilter);

} // namespace ovalith::platform
