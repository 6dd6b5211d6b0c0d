#include "ui/main.h"

#include "model/settingsfile.h"
#include "platform/desktop/plaintext.h"
#include "platform/desktop/reaction.h"
#include "platform/desktop/systemcolors.h"
#include "platform/fonts/fontfamilies.h"
#include "platform/trace/startuptrace.h"
#include "ui/familyoverview.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/filterfield.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/statusnote.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>

#include <algorithm>
#include <optional>

using ovalith::platform::StartupTrace;
using ovalith::ui::displayFamily;

namespace {

const QString Caption =
    QStringLiteral("Ovalith (Version 2 .0)  -  by the Ovalith developers, on the Ovalith project pages");

void setLabelText(QLabel* label, const QString& text) {
    ovalith::platform::setPlainText(label, text);
    label->adjustSize();
}

QString sizeLabel(int size) { return QStringLiteral("Font-Size: ") + QString::number(size); }

void setFontFamily(QWidget* control, const QString& family) {
    QFont font = control->font();
    font.setFamily(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    control->setFont(font);
}

void setFontPoints(QWidget* control, int points) {
    QFont font = control->font();
    font.setPixelSize(ovalith::ui::pixelsForPoints(ovalith::ui::displayPoints(points)));
    control->setFont(font);
}

} // namespace

// The close button's hint is also the window manager's close function: without it the desktop
// offers no way to close the window (Alt+F4, a task bar's Close), and a window manager that
// offers the function draws its close box. Closing it so ends the program without the save.
TForm1::TForm1(ovalith::platform::Services& services, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_services(services) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    setFont(ovalith::ui::windowFont());
    // The sample text box starts empty, as designed; start-up assigns the sample's text.
    m_sample.text.clear();

    createMenus();
    createActionItems();
    createControls();
    createFileDialogs();
    createActionDialogs();
    createFontFilter();
    createCoverageFilter();
    createFeatureFilter();
    arrangeTabOrder();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showSampleColors();
    connectReactions();
    connectActionItems();
    // Font files dropped on the window open (eventFilter).
    setAcceptDrops(true);
    installEventFilter(this);
    watchTextBoxes(this);
    Fonts->setFocus();

    run(&TForm1::FormCreate);
    // Start-up shows the sample's font with the first value it applies; one that failed before
    // leaves the designed font, shown here. Showing it first would resolve a font that is
    // replaced at once (the designed "System" is a substitute's search through all families).
    if (!m_sampleFontShown)
        showSampleFont();
}

// The family overview watches the font list and the sample text box, so it goes before them.
TForm1::~TForm1() { delete m_overview; }

void TForm1::run(void (TForm1::*reaction)()) {
    ovalith::platform::runReaction(m_services, this, [this, reaction] { (this->*reaction)(); });
}

// The text boxes of a window are the controls that take for themselves what belongs to the
// window: a menu shortcut (Ctrl+A selects all in a box, where it should show the about box) and,
// where their drops arrive, font files dropped on this window (they would become text). Of the
// other controls none claims a shortcut, and those that take no drops leave them to the window.
void TForm1::watchTextBoxes(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
            box->installEventFilter(this);
            box->viewport()->installEventFilter(this);
        } else if (qobject_cast<QLineEdit*>(control)) {
            control->installEventFilter(this);
        }
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isMenuShortcut(static_cast<QKeyEvent*>(event)))
        return true;
    // Font files dropped anywhere on the window open, also over a text box that would take them
    // as text.
    if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this && dropFontFiles(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The whole window is painted on its first showing, while the window manager still frames and
// maps it. metacity's compositor, on by default, shows windows from copies of their own and often
// misses that first picture: the screen stays black but for the font list, repainted when it takes
// the focus, though the window holds the whole picture. Painted again once the window manager has
// made it the active window, it shows whole.
void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activatedBefore) {
        m_activatedBefore = true;
        update();
    }
    QMainWindow::changeEvent(event);
}

bool TForm1::isMenuShortcut(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : {Savesettings1, Loadsettings1, FontInformation1, OpenFontFile1, PrintSpecimen1,
                                  FamilyOverview1, FeaturesAndAxes1, UnicodeCharacters1, Quit1, Instruction1, About1,
                                  File1->menuAction(), Help1->menuAction()}) {
        if (action->isEnabled() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

// The marks end the start-up phases the benchmarks time; they do nothing in an ordinary run.
void TForm1::FormCreate() {
    StartupTrace::mark("window");
    startFileDialogsInCurrentDirectory();
    fillFontList();
    StartupTrace::mark("list");
    fillCharacterMap();
    StartupTrace::mark("charmap");
    if (!ovalith::readSettingsFile(ovalith::AutomaticSettingsFile, *this))
        applyDefaults();
    showSize(m_sample.size);
    showFontName(m_sample.fontName);
    m_flags.clearAll();
    selectFontInList(m_sample.fontName);
    showSelectedFont(m_sample.fontName);
    StartupTrace::mark("settings");
}

void TForm1::FontsClick() {
    if (Fonts->currentRow() < 0)
        return;
    const QString entry = Fonts->currentEntry();
    const std::string entryName = entry.toStdString();
    m_pickedFamily = entry;
    m_flags.SettingsChanged = 1;
    applyFontName(entryName);
    showSelectedFont(m_sample.fontName);
    showCharsetLabel(m_sample.fontName);
    setFontFamily(GetChar, shownFamily(m_sample.fontName));
    setFontFamily(Charset, displayFamily(entryName));
    fillCharacterMap();
    keepShownFonts();
}

void TForm1::TextcolorClick() { pickColorFor(&TForm1::applyTextColor); }

void TForm1::BGColorClick() { pickColorFor(&TForm1::applyBackgroundColor); }

void TForm1::CharsetSelectCell(int column, int row) {
    // The box takes the cell's text as a zero-ended string, so code 0 leaves it empty.
    const bool zero = column == 0 && row == 0;
    GetChar->setPlainText(zero ? QString() : Charset->cellText(column, row));
}

// The control codes stand for no character: copying one would put an invisible control into
// whatever the clipboard is pasted into, so the clipboard keeps what it held.
void TForm1::CharsetCopy() {
    const QPoint cell = Charset->currentCell();
    const char32_t character = Charset->cellCharacter(cell.x(), cell.y());
    const int code = cell.y() * ovalith::ui::CharacterMap::Columns + cell.x();
    if (character == 0) {
        m_statusNote->showNote(QStringLiteral("Code %1 is a control character: nothing copied").arg(code));
        return;
    }
    const QString text = QString::fromUcs4(&character, 1);
    QApplication::clipboard()->setText(text);
    const QString codePoint =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    // A symbol font's private-use character would show as a box in the status bar's font.
    m_statusNote->showNote(
        Charset->symbolEncoded()
            ? QStringLiteral("Copied %1 (code %2 of the symbol font)").arg(codePoint).arg(code)
            : QStringLiteral("Copied %1 %2").arg(codePoint, text));
}

void TForm1::TrackBar1Change() {
    applySize(TrackBar1->value());
    setLabelText(Label2, sizeLabel(TrackBar1->value()));
}

void TForm1::TrackBar2Change() { setFontPoints(GetChar, TrackBar2->value()); }

void TForm1::FBoldxClick() { styleBoxClick(ovalith::Bold); }

void TForm1::FItalicxClick() { styleBoxClick(ovalith::Italic); }

void TForm1::FUnderlinexClick() { styleBoxClick(ovalith::Underline); }

void TForm1::FStrikeoutxClick() { styleBoxClick(ovalith::Strikeout); }

void TForm1::SchriftChange() {
    // A change the program made has already put its text into the sample.
    if (!m_assigningText && !m_sample.applyText(typedSampleText()))
        return;
    m_flags.SettingsChanged = 1;
}

void TForm1::Button1Click() { resetStyle(); }

void TForm1::showSize(std::int32_t size) {
    setLabelText(Label2, sizeLabel(size));
    // The slider reports a change, and so runs TrackBar1Change, only when it moves.
    TrackBar1->setValue(std::clamp(size, TrackBar1->minimum(), TrackBar1->maximum()));
}

void TForm1::showFontName(const std::string& name) {
    setFontFamily(GetChar, shownFamily(name));
    setFontFamily(Charset, shownFamily(name));
    showCharsetLabel(name);
}

void TForm1::selectFontInList(const std::string& name) {
    const QString entry = QString::fromStdString(name);
    // A family the filter hides comes back with the whole list, so it is selected and seen.
    if (Fonts->isFiltered() && Fonts->rowOf(entry) < 0 && Fonts->entries().contains(entry))
        FontFilter->clear();
    const QSignalBlocker programSelection(Fonts);
    const int row = Fonts->rowOf(entry);
    if (row >= 0)
        Fonts->setCurrentRow(row);
}

void TForm1::showSelectedFont(const std::string& name) {
    m_statusNote->showLasting(QStringLiteral("Selected font: ") + QString::fromStdString(name));
}

void TForm1::fillCharacterMap() { Charset->fill(); }

void TForm1::keepShownFonts() { m_recentFonts.keep({Schrift->font(), GetChar->font(), Charset->font()}); }

QString TForm1::shownFamily(const std::string& fontName) const {
    return displayFamily(fontName, m_pickedFamily, Fonts->entries());
}

void TForm1::startFileDialogsInCurrentDirectory() {
    OpenDialog1.initialDirectory.clear();
    SaveDialog1.initialDirectory.clear();
}

void TForm1::fillFontList() {
    const QSignalBlocker programSelection(Fonts);
    Fonts->setEntries(ovalith::platform::installedFontFamilies());
    // A list that never had a current entry makes its first one current when it gains the focus,
    // which would count as a click; marking "none" as chosen leaves the choice to the user.
    Fonts->setCurrentIndex(QModelIndex());
}

void TForm1::applyDefaults() {
    const ovalith::Sample defaults;
    applyFontName(defaults.fontName);
    applySize(defaults.size);
    applyTextColor(defaults.textColor);
    applyBackgroundColor(defaults.backgroundColor);
    applyText(defaults.text);
}

void TForm1::styleBoxClick(ovalith::Style style) { applyStyle(m_flags.styleClick(style)); }

// Each box that was checked reports the change, and its click rule clears its flag.
void TForm1::uncheckStyleBoxes() {
    for (QCheckBox* box : {FBoldx, FItalicx, FUnderlinex, FStrikeoutx})
        box->setChecked(false);
}

void TForm1::resetStyle() {
    uncheckStyleBoxes();
    applyStyle(0);
}

void TForm1::pickColorFor(void (TForm1::*apply)(ovalith::ColorValue)) {
    const std::optional<QColor> chosen = m_services.pickColor(this, ColorDialog1);
    if (!chosen)
        return;
    ColorDialog1 = *chosen;
    (this->*apply)(ovalith::platform::plainColorValue(*chosen));
}

void TForm1::showCharsetLabel(const std::string& name) {
    setLabelText(Label6, QStringLiteral("Charset (") + QString::fromStdString(name) + QStringLiteral("):"));
}
