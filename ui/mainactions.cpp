/*
 * Builds the menu items that open, install, remove, export and print fonts, and carries out
 * opening, exporting and printing. The items are inserted into a File menu that must already
 * exist, and must themselves exist before they are connected. Export and print gather a
 * FontSheetContent from the window first, then hand the slow work to a thread of its own, whose
 * result returns to the window as a status note or an error box.
 */
#include "ui/main.h"

#include "platform/fonts/fontinfo.h"
#include "ui/fontinfo.h"
#include "ui/fontsheet.h"
#include "ui/fontsheetfiles.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/sampletext.h"
#include "ui/widgets/statusnote.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QThread>

#include <memory>

namespace {

// The desktop's dialogs match patterns case by case, and font files come in both.
const QString FontFilesFilter =
    QStringLiteral("Font files|*.ttf;*.otf;*.ttc;*.otc;*.woff;*.woff2;*.pfb;*.pfa;"
                   "*.TTF;*.OTF;*.TTC;*.OTC;*.WOFF;*.WOFF2;*.PFB;*.PFA|All files|*");
// Both PNG choices share the pattern *.png, so only these descriptions tell them apart: they are
// put into the dialog's filter, and the chosen one is compared with PrintPng to pick the
// resolution.
const QString ScreenPng = QStringLiteral("PNG image at screen resolution (.png)");
const QString PrintPng = QStringLiteral("PNG image at 300 dpi (.png)");
constexpr int PrintDotsPerInch = 300;
// The window draws the sample at 96 pixels to the inch, whatever the screen.
constexpr qreal WindowDotsPerInch = 96;

QAction* insertItem(QMenu* menu, QAction* before, const char* name, const QString& text,
                    const QKeySequence& shortcut = {}) {
    auto* action = new QAction(text, menu);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works from whichever of the program's windows is active, not only from the
        // one that holds the menu.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    menu->insertAction(before, action);
    return action;
}

QAction* insertSeparator(QMenu* menu, QAction* before, const char* name) {
    QAction* separator = menu->insertSeparator(before);
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

// After the designed items and the font information, above the separator that keeps Quit last.
void TForm1::createActionItems() {
    // Everything is inserted before the same separator N1, so the order of these calls is the
    // order in the menu.
    N3 = insertSeparator(File1, N1, "N3");
    OpenFontFile1 = insertItem(File1, N1, "OpenFontFile1", QStringLiteral("&Open font file\u2026"),
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    InstallFont1 = insertItem(File1, N1, "InstallFont1", QStringLiteral("I&nstall for me"));
    RemoveFont1 = insertItem(File1, N1, "RemoveFont1", QStringLiteral("&Remove from my fonts\u2026"));
    N4 = insertSeparator(File1, N1, "N4");
    ExportSpecimen1 = insertItem(File1, N1, "ExportSpecimen1", QStringLiteral("&Export specimen\u2026"));
    PrintSpecimen1 = insertItem(File1, N1, "PrintSpecimen1", QStringLiteral("&Print specimen\u2026"),
                                QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TForm1::createActionDialogs() {
    OpenFontDialog1.purpose = ovalith::platform::FileDialogSpec::Purpose::Open;
    OpenFontDialog1.title = QStringLiteral("Open font file");
    OpenFontDialog1.filter = FontFilesFilter;
    OpenFontDialog1.fileMustExist = true;
    OpenFontDialog1.severalFiles = true;

    ExportDialog1.purpose = ovalith::platform::FileDialogSpec::Purpose::Save;
    ExportDialog1.title = QStringLiteral("Export specimen");
    // Descriptions and patterns alternate between the bars; arg() puts the two PNG descriptions in
    // the places of %1 and %2.
    ExportDialog1.filter = QStringLiteral("PDF document (.pdf)|*.pdf|%1|*.png|%2|*.png|"
                                          "SVG drawing, text as outlines (.svg)|*.svg")
                               .arg(ScreenPng, PrintPng);
    ExportDialog1.defaultSuffix = QStringLiteral("pdf");
    ExportDialog1.fileName = QStringLiteral("specimen.pdf");
    ExportDialog1.confirmOverwrite = true;
    ExportDialog1.folderMustExist = true;
}

void TForm1::connectActionItems() {
    reactToMenuItem(OpenFontFile1, &TForm1::OpenFontFile1Click);
    reactToMenuItem(ExportSpecimen1, &TForm1::ExportSpecimen1Click);
    reactToMenuItem(PrintSpecimen1, &TForm1::PrintSpecimen1Click);
    reactToMenuItem(InstallFont1, &TForm1::InstallFont1Click);
    reactToMenuItem(RemoveFont1, &TForm1::RemoveFont1Click);
    // Whether the user font items can be used is worked out anew each time the menu opens, just
    // before it shows.
    connect(File1, &QMenu::aboutToShow, this, &TForm1::enableUserFontItems);
}

// Opened as files dropped on the window are.
void TForm1::OpenFontFile1Click() {
    const std::optional<QStringList> paths = m_services.chooseFiles(this, OpenFontDialog1);
    if (!paths)
        return;
    openFontFiles(*paths);
}

void TForm1::ExportSpecimen1Click() {
    const std::optional<QString> path = m_services.chooseFile(this, ExportDialog1);
    if (!path)
        return;
    // The screen choice follows the window's pixel ratio: at 1.5 it is 96 * 1.5 = 144 dots per
    // inch. The PDF and SVG choices pass this value on too.
    const int dotsPerInch = ExportDialog1.selectedFilter == PrintPng
                                ? PrintDotsPerInch
                                : qRound(WindowDotsPerInch * devicePixelRatioF());
    const QString file = *path;
    // The content is gathered here, while the lambda is being made, because widgets may be read
    // only on the window's thread; the writer works on its own copy.
    writeSpecimenBeside([content = specimenContent(), file,
                         dotsPerInch] { return ovalith::ui::writeSpecimen(content, file, dotsPerInch); },
                        QStringLiteral("FontSheet written to %1").arg(QDir::toNativeSeparators(file)));
}

void TForm1::PrintSpecimen1Click() {
    // Shared, because a QPrinter cannot be copied and must outlive this method: the lambda keeps
    // it until the writer is done.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The page layout is set before the printer is handed over for setup, so the setup starts from
    // the specimen's page.
    printer->setPageLayout(ovalith::ui::specimenPage());
    if (!m_services.setUpPrinter(this, *printer))
        return;
    writeSpecimenBeside(
        [content = specimenContent(), printer] { return ovalith::ui::printSpecimen(content, *printer); },
        QStringLiteral("FontSheet printed"));
}

// A specimen of a large sample takes longer to lay out and write than the window may stand still,
// so it is written on a thread of its own; the two commands wait for it.
void TForm1::writeSpecimenBeside(const std::function<QString()>& write, const QString& doneNote) {
    // Disabled items ignore their shortcuts as well, so no second specimen starts while one is
    // being written.
    ExportSpecimen1->setEnabled(false);
    PrintSpecimen1->setEnabled(false);
    // The writer fills this string and the window reads it only after the thread has finished, so
    // it needs no lock. An empty string means success.
    auto error = std::make_shared<QString>();
    QThread* writer = QThread::create([write, error] { *error = write(); });
    connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    // Quitting waits for the writer, so the program does not end with a half-written file. With
    // the writer as context, the connection goes when the thread object is deleted.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, writer, [writer] { writer->wait(); });
    // With the window as context, this runs on the window's thread, where widgets may be touched,
    // and is dropped if the window is gone. The items are enabled again after a failure too.
    connect(writer, &QThread::finished, this, [this, error, doneNote] {
        ExportSpecimen1->setEnabled(true);
        PrintSpecimen1->setEnabled(true);
        if (error->isEmpty())
            m_statusNote->showNote(doneNote);
        else
            m_services.showError(this, *error);
    });
    writer->start();
}

// The sample as Schrift shows it, at its size in points.
ovalith::ui::FontSheetContent TForm1::specimenContent() const {
    ovalith::ui::FontSheetContent content;
    content.sampleFont = Schrift->font();
    // The pixel size is given the number of points itself; setFontPoints in main.cpp instead
    // converts that number with pixelsForPoints for the screen.
    content.sampleFont.setPixelSize(ovalith::ui::displayPoints(m_sample.size));
    const QPalette palette = Schrift->palette();
    content.textColor = palette.color(QPalette::Text);
    content.backgroundColor = palette.color(QPalette::Base);
    content.sampleText = ovalith::ui::boxText(Schrift);
    const ovalith::platform::MapCharacters map = TFontInfo::mapCharacters();
    // The count is passed along, so the conversion does not look for a closing zero.
    content.mapCharacters = QString::fromUcs4(map.characters, map.count);
    // The family shown is looked up rather than the sample's font name, which may be cut to 31
    // characters. The same map serves the characters and the information, so both speak of one
    // set.
    content.information = ovalith::platform::readFontInformation(shownFamily(m_sample.fontName), map);
    return content;
}
