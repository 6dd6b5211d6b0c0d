/*
 * Builds the main window in code, at fixed pixel positions: menus, controls, texts for assistive
 * tools, tab order and signal connections. Helpers in the unnamed namespace create a control and
 * give it its object name, geometry and common look; the form's methods keep the pointers in
 * members. Those members tie the order of calls: createControls comes before arrangeTabOrder, and
 * connectReactions needs both createMenus and createControls. Afterwards user input travels from a
 * Qt signal to one of the form's handlers, for menu items by way of a check for open dialogs.
 */
#include "ui/main.h"

#include "platform/desktop/plaintext.h"
#include "platform/desktop/reaction.h"
#include "platform/desktop/systemcolors.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/fixedheightdelegate.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/glyphguard.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/statusnote.h"
#include "ui/widgets/textfit.h"
#include "ui/widgets/trackbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTextOption>

#include <array>

using ovalith::platform::displayColor;
using ovalith::platform::readableTextColor;
using ovalith::ui::CharacterMap;
using ovalith::ui::LimitedTextEdit;
using ovalith::ui::Shape;

namespace {

// The row height is in pixels, the other three are font sizes in points. FontListPoints goes
// through pixelsForPoints because windowFont is given pixels.
constexpr int FontListItemHeight = 13;
constexpr int FontListPoints = 7;
constexpr int CharsetPoints = 12;
constexpr int GetCharPoints = 40;

// Returns the pointer it was given, with its own type, so that a control can be created, placed
// and assigned in one expression. The geometry is relative to the control's parent, and an empty
// hint leaves the tool tip alone.
template <typename Control>
Control* named(Control* control, const char* name, const QRect& geometry, const QString& hint = {}) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    if (!hint.isEmpty())
        control->setToolTip(hint);
    return control;
}

// A background of a system colour, with the text on it kept readable.
void setBackground(QWidget* control, ovalith::ColorValue color) {
    // The palette is a copy, so nothing changes until setPalette puts it back. The colour fills
    // the control only when autoFillBackground is on, which each caller switches on itself.
    QPalette palette = control->palette();
    const QColor background = displayColor(color);
    palette.setColor(QPalette::Window, background);
    // Starts from the text colour the control has now and checks it against the colour just
    // converted for display, not against the raw system colour.
    palette.setColor(QPalette::WindowText, readableTextColor(palette.color(QPalette::WindowText), background));
    control->setPalette(palette);
}

// Labels are bold and size themselves to their text.
QLabel* makeLabel(QWidget* parent, const char* name, const QPoint& position, const QString& text) {
    QLabel* label = ovalith::platform::plainLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ovalith::ui::windowFont(ovalith::ui::WindowFontPixels, true));
    label->move(position);
    // Measures the text in the current font, so it has to come after setFont; measured earlier,
    // the bold text could be wider than its label.
    label->adjustSize();
    ovalith::ui::fitTexts({label});
    return label;
}

// Text and hint may be left out: Button1, Button9 and Button10 are made without a caption and get
// a name for assistive tools in describeControls.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {},
                        const QString& hint = {}) {
    return named(new QPushButton(text, parent), name, geometry, hint);
}

QCheckBox* makeStyleBox(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    auto* box = named(new QCheckBox(text, parent), name, geometry);
    setBackground(box, ovalith::clInactiveCaptionText);
    // Automatic filling paints with the widget's background role. The role is set to Window
    // because that is the palette entry setBackground has coloured; with another role the colour
    // would not show.
    box->setBackgroundRole(QPalette::Window);
    box->setAutoFillBackground(true);
    return box;
}

QSlider* makeSlider(QWidget* parent, const char* name, const QRect& geometry, int minimum, int maximum,
                    int tickInterval, const QString& hint) {
    auto* slider = named(new ovalith::ui::TrackBar(parent), name, geometry, hint);
    // The range goes first because setValue clamps to the range in force. The slider then starts
    // at its minimum, 8 for TrackBar1 and 40 for TrackBar2, and no handler runs, as nothing is
    // connected to a slider still being made.
    slider->setRange(minimum, maximum);
    slider->setValue(minimum);
    slider->setTickInterval(tickInterval);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    return slider;
}

// Each slot marker is 33 by 11 pixels and starts lime, the green that describeControls explains as
// an empty slot.
Shape* makeShape(QWidget* parent, const char* name, const QPoint& position, const QString& hint) {
    auto* shape = named(new Shape(parent), name, QRect(position, QSize(33, 11)), hint);
    shape->setBrushColor(ovalith::clLime);
    return shape;
}

LimitedTextEdit* makeTextBox(QWidget* parent, const char* name, const QRect& geometry, int maxLength,
                             const QString& hint = {}) {
    auto* box = named(new LimitedTextEdit(parent), name, geometry, hint);
    box->setMaxLength(maxLength);
    // Long lines wrap at the box's width. With both scroll bars off, text that runs past the
    // bottom is reached by moving the cursor.
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab character; otherwise the keyboard
    // order from arrangeTabOrder would stop in this box.
    box->setTabChangesFocus(true);
    return box;
}

// What assistive tools announce for a control that has no text of its own to name it.
void describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

QAction* addMenuItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The shortcut works while any window of the application is active, not just this one. That
    // reach is why reactToMenuItem checks for an open dialog before it runs a handler.
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

// An empty key sequence, as passed for View1, leaves the menu without a shortcut of its own; its
// mnemonic still opens it.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& text, const QKeySequence& shortcut) {
    QMenu* menu = bar->addMenu(text);
    menu->setObjectName(QLatin1String(name));
    // The menus' own shortcuts are taken but do nothing: the key is not passed on.
    menu->menuAction()->setShortcut(shortcut);
    menu->menuAction()->setShortcutContext(Qt::ApplicationShortcut);
    return menu;
}

QAction* addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

// Creates the items without any behaviour; connectReactions attaches the handlers. View1 has to
// exist before createCoverageFilter runs, which adds the coverage menu to it.
void TForm1::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = addMenu(MainMenu1, "File1", QStringLiteral("&File"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Savesettings1 = addMenuItem(File1, "Savesettings1", QStringLiteral("&Save settings"),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    Loadsettings1 = addMenuItem(File1, "Loadsettings1", QStringLiteral("&Load settings ..."),
                                QKeySequence(Qt::CTRL | Qt::Key_L));
    FontInformation1 = addMenuItem(File1, "FontInformation1", QStringLiteral("Font &information..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_I));
    N1 = addSeparator(File1, "N1");
    Quit1 = addMenuItem(File1, "Quit1", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    View1 = addMenu(MainMenu1, "View1", QStringLiteral("&View"), QKeySequence());
    FamilyOverview1 = addMenuItem(View1, "FamilyOverview1", QStringLiteral("Family &overview"),
                                  QKeySequence(Qt::CTRL | Qt::Key_R));
    // Shift is part of this key because Ctrl+F already belongs to the File menu. Two enabled
    // actions with the same key in the same context are ambiguous to Qt, and neither would be
    // triggered.
    FeaturesAndAxes1 = addMenuItem(View1, "FeaturesAndAxes1", QStringLiteral("&Features and axes…"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    UnicodeCharacters1 = addMenuItem(View1, "UnicodeCharacters1", QStringLiteral("&Unicode characters"),
                                     QKeySequence(Qt::CTRL | Qt::Key_U));
    Help1 = addMenu(MainMenu1, "Help1", QStringLiteral("&Help"), QKeySequence(Qt::CTRL | Qt::Key_H));
    Instruction1 = addMenuItem(Help1, "Instruction1", QStringLiteral("&Instruction"), QKeySequence(Qt::Key_F1));
    N2 = addSeparator(Help1, "N2");
    About1 = addMenuItem(Help1, "About1", QStringLiteral("&About"), QKeySequence(Qt::CTRL | Qt::Key_A));
}

// The controls in their designed order, which is also their stacking order: the style boxes, the
// colour buttons, GetChar and the slot buttons lie over the panel and are drawn above it.
void TForm1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // All positions below are pixels inside this fixed area, except for the children of Panel1,
    // which count from the panel's corner. Nothing here is laid out again on a resize.
    client->setFixedSize(764, 481);
    setBackground(client, ovalith::clInfoBk);
    client->setAutoFillBackground(true);
    // The main window takes ownership of the widget. createSlotRows and the filter set-up fetch it
    // again through centralWidget(), so it has to be set before they run.
    setCentralWidget(client);

    // createFontFilter starts its field to the right of this label, at 92 or further: a right edge
    // at 95 gives 95 + 1 + 4 = 100, one at 80 gives 85 and so 92. A longer text therefore shortens
    // the field.
    Label1 = makeLabel(client, "Label1", {5, 201}, QStringLiteral("Installed fonts:"));
    Label6 = makeLabel(client, "Label6", {195, 201}, QStringLiteral("Charset:"));

    // To line up a panel child with a control of the client, add 602 and 6: Shape1 at (8, 206) in
    // the panel lies at (610, 212) in the client, beside BCE1 at (649, 210). Moving the panel
    // moves its children but not the controls lying over it.
    Panel1 = named(new QFrame(client), "Panel1", QRect(602, 6, 157, 449));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    setBackground(Panel1, ovalith::systemColor(ovalith::BtnFace));
    Panel1->setAutoFillBackground(true);

    Label2 = makeLabel(Panel1, "Label2", {6, 6}, QStringLiteral("Font-Size:"));
    Label3 = makeLabel(Panel1, "Label3", {5, 54}, QStringLiteral("Font-Style:"));
    Label4 = makeLabel(Panel1, "Label4", {7, 116}, QStringLiteral("Colors:"));
    Label8 = makeLabel(Panel1, "Label8", {7, 186}, QStringLiteral("Comparison:"));
    Label7 = makeLabel(Panel1, "Label7", {7, 305}, QStringLiteral("Selected char:"));
    Shape1 = makeShape(Panel1, "Shape1", {8, 206},
                       QStringLiteral("Field 1 of the extra-window / Feld 1 des Extra-Fensters"));
    Shape2 = makeShape(Panel1, "Shape2", {8, 226},
                       QStringLiteral("Field  2 of the extra-window / Feld 2 des Extra-Fensters"));
    Shape3 = makeShape(Panel1, "Shape3", {8, 244},
                       QStringLiteral("Field  3 of the extra-window / Feld 3 des Extra-Fensters"));
    Shape4 = makeShape(Panel1, "Shape4", {8, 264},
                       QStringLiteral("Field  4 of the extra-window / Feld 4 des Extra-Fensters"));
    Shape5 = makeShape(Panel1, "Shape5", {8, 284},
                       QStringLiteral("Field  5 of the extra-window / Feld 5 des Extra-Fensters"));
    // Sizes run from 8 to 160 points with a tick every 8, which makes 20 ticks.
    TrackBar1 = makeSlider(
        Panel1, "TrackBar1", QRect(1, 21, 155, 24), 8, 160, 8,
        QStringLiteral("Shift to change the font-size / Verschieben, um die Schriftgröße zu ändern"));
    // The minimum of 40 equals GetCharPoints, so the enlarged character starts at the size the
    // slider shows. Change the two together.
    TrackBar2 = makeSlider(Panel1, "TrackBar2", QRect(4, 420, 150, 45), 40, 80, 5,
                           QStringLiteral("Change the char-size / Zeichengröße ändern"));
    Button9 = makeButton(Panel1, "Button9", QRect(120, 118, 30, 8));
    Button10 = makeButton(Panel1, "Button10", QRect(120, 190, 30, 8));
    Button1 = makeButton(Panel1, "Button1", QRect(120, 56, 30, 8));

    Fonts = named(new ovalith::ui::FontList(client), "Fonts", QRect(3, 217, 186, 241),
                  QStringLiteral("Installed fonts / Installierte Schriftarten"));
    Fonts->setFont(ovalith::ui::windowFont(ovalith::ui::pixelsForPoints(FontListPoints)));
    // A view does not take ownership of its delegate, so the list is passed as the parent and
    // deletes it.
    Fonts->setItemDelegate(new ovalith::ui::FixedHeightDelegate(FontListItemHeight, Fonts));
    // Lets the view measure one row and use the result for the rest, which is right only as long
    // as the delegate gives each row the same height.
    Fonts->setUniformItemSizes(true);
    Fonts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The limit comes from the sample's own constant, so the box and the model agree on how much
    // can be typed.
    Schrift = makeTextBox(client, "Schrift", QRect(3, 7, 596, 191),
                          static_cast<int>(ovalith::Sample::MaxTypedTextLength),
                          QStringLiteral("Enter text here / Hier Text eingeben"));

    FBoldx = makeStyleBox(client, "FBoldx", QRect(612, 76, 61, 17), QStringLiteral("Bold"));
    FItalicx = makeStyleBox(client, "FItalicx", QRect(612, 94, 61, 17), QStringLiteral("Italic"));
    FUnderlinex = makeStyleBox(client, "FUnderlinex", QRect(685, 78, 71, 17), QStringLiteral("Underline"));
    FStrikeoutx = makeStyleBox(client, "FStrikeoutx", QRect(685, 95, 66, 17), QStringLiteral("Strikeout"));
    ovalith::ui::fitTexts({FBoldx, FItalicx, FUnderlinex, FStrikeoutx});
    Textcolor = makeButton(client, "Textcolor", QRect(611, 138, 142, 20), QStringLiteral("Text"),
                           QStringLiteral("Change the text color / Textfarbe ändern"));
    BGColor = makeButton(client, "BGColor", QRect(611, 161, 142, 20), QStringLiteral("Background"),
                         QStringLiteral("Change the background color / Hintergrundfarbe ändern"));
    ovalith::ui::fitTexts({Textcolor, BGColor});

    Charset = named(new CharacterMap(client), "Charset", QRect(195, 216, 406, 241),
                    QStringLiteral("Available characters / Verfügbare Zeichen"));
    Charset->setFont(ovalith::ui::honestFont(QApplication::font().family(), CharsetPoints));

    // Holds one character at most. Like the style boxes it is a child of the client and is placed
    // in client coordinates, although it lies within the panel's area.
    GetChar = makeTextBox(client, "GetChar", QRect(610, 326, 141, 100), 1);
    GetChar->setFont(ovalith::ui::honestFont(QApplication::font().family(), GetCharPoints));
    // The sample's font draws in both boxes; a glyph it cannot draw is drawn in the window's font.
    new ovalith::ui::GlyphGuard(Schrift);
    new ovalith::ui::GlyphGuard(GetChar);
    // A plain text edit has no alignment setting of its own, so the centring is set on its
    // document, where it holds for whatever character is shown next.
    GetChar->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

    // Has to come before describeControls at the end of this method, which reads the ten slot
    // buttons.
    createSlotRows();

    // An ordinary child of the client, filling its last rows: 462 + 19 = 481. It is not the bar
    // that QMainWindow::statusBar() returns; calling that would create a second, empty one.
    StatusBar1 = named(new QStatusBar(client), "StatusBar1", QRect(0, 462, 764, 19));
    StatusBar1->setSizeGripEnabled(false);
    m_statusNote = new ovalith::ui::StatusNote(StatusBar1);
    describeControls();
}

// Gives names to controls without a caption, and to the slot buttons, whose captions repeat. It
// dereferences the members directly, so each control named here must already exist.
void TForm1::describeControls() {
    describe(Fonts, QStringLiteral("Installed fonts"),
             QStringLiteral("Chooses the font the sample is shown in"));
    describe(Schrift, QStringLiteral("Sample text"),
             QStringLiteral("The sample in its font, size, style and colours; typing changes its text"));
    describe(Charset, QStringLiteral("Character map"),
             QStringLiteral("The 256 character codes in the sample's font; picking one shows it enlarged"));
    describe(GetChar, QStringLiteral("Selected character"),
             QStringLiteral("The character last picked in the character map, enlarged"));
    describe(TrackBar1, QStringLiteral("Font size"), QStringLiteral("Sets the sample's size in points"));
    describe(TrackBar2, QStringLiteral("Character size"),
             QStringLiteral("Sets the size of the enlarged character in points"));
    describe(Button1, QStringLiteral("Reset style"),
             QStringLiteral("Turns bold, italic, underline and strikeout off"));
    describe(Button9, QStringLiteral("Colour statistics"),
             QStringLiteral("Shows the sample's text and background colours as RGB values and colour codes"));
    describe(Button10, QStringLiteral("Comparison window"),
             QStringLiteral("Opens the window that shows the five comparison slots"));
    describe(StatusBar1, QStringLiteral("Status"), QStringLiteral("Names the selected font"));
    const std::array<ovalith::ui::Shape*, 5> shapes = {Shape1, Shape2, Shape3, Shape4, Shape5};
    const std::array<QPushButton*, 5> exports = {BCE1, BCE2, BCE3, BCE4, BCE5};
    const std::array<QPushButton*, 5> imports = {BCI1, BCI2, BCI3, BCI4, BCI5};
    // The three arrays are matched by index and the loop is bounded by the first, so they must
    // stay equally long and in slot order. Index 0 gives slot "1" with Shape1, BCE1 and BCI1.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const QString slot = QString::number(i + 1);
        // Names both colours and their meanings, so the text stays right whether the slot is empty
        // or filled.
        describe(shapes[i], QStringLiteral("Comparison slot ") + slot,
                 QStringLiteral("Green while slot %1 is empty, red while it holds a sample; "
                                "a click on it empties the slot")
                     .arg(slot));
        // The captions are alike in every row; a screen reader names the slot too.
        describe(exports[i], QStringLiteral("Export slot ") + slot,
                 QStringLiteral("Copies the sample into comparison slot ") + slot);
        describe(imports[i], QStringLiteral("Import slot ") + slot,
                 QStringLiteral("Copies comparison slot %1 back into the sample").arg(slot));
    }
}

void TForm1::createSlotRows() {
    QWidget* client = centralWidget();
    const QString exportText = QStringLiteral("Export");
    const QString importText = QStringLiteral("Import");
    // One size serves all ten buttons. In the first row Export ends at 649 + 49 = 698 and Import
    // begins at 703, a gap of 5 pixels; the other rows keep that gap one pixel further right.
    const QSize size(49, 15);
    BCE1 = makeButton(client, "BCE1", QRect({649, 210}, size), exportText);
    BCI1 = makeButton(client, "BCI1", QRect({703, 210}, size), importText);
    BCE2 = makeButton(client, "BCE2", QRect({650, 230}, size), exportText);
    BCI2 = makeButton(client, "BCI2", QRect({704, 230}, size), importText);
    BCE3 = makeButton(client, "BCE3", QRect({650, 249}, size), exportText);
    BCI3 = makeButton(client, "BCI3", QRect({704, 249}, size), importText);
    BCE4 = makeButton(client, "BCE4", QRect({650, 268}, size), exportText);
    BCI4 = makeButton(client, "BCI4", QRect({704, 268}, size), importText);
    BCE5 = makeButton(client, "BCE5", QRect({650, 288}, size), exportText);
    BCI5 = makeButton(client, "BCI5", QRect({704, 288}, size), importText);
    // The slots start empty, so there is nothing to import yet. Tab passes over a disabled button
    // although it has its place in the tab order.
    for (QPushButton* importButton : {BCI1, BCI2, BCI3, BCI4, BCI5})
        importButton->setEnabled(false);
    ovalith::ui::fitTexts({BCE1, BCI1, BCE2, BCI2, BCE3, BCI3, BCE4, BCI4, BCE5, BCI5});
}

void TForm1::arrangeTabOrder() {
    // The size is written out: one entry too many does not compile, but one too few compiles and
    // leaves a null pointer at the end. Change the number along with the list. FontFilter is
    // absent because it takes focus by click or shortcut only.
    const std::array<QWidget*, 25> order = {
        Fonts,   Schrift, FBoldx,    FItalicx,  FUnderlinex, FStrikeoutx, Textcolor, BGColor, Charset,
        GetChar, BCE1,    BCI1,      BCE2,      BCI2,        BCE3,        BCI3,      BCE4,    BCI4,
        BCE5,    BCI5,    TrackBar1, TrackBar2, Button9,     Button10,    Button1};
    // Each call links one control to the next, so the pairs have to be made from front to back.
    // Starting at 1 gives Fonts to Schrift first, and 24 links for 25 controls.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// While a message box or a dialog is open the other windows take no input; Qt still lets an
// application shortcut through when that dialog shows a popup of its own (a file dialog's completion
// list), which would open a second dialog over the first.
void TForm1::reactToMenuItem(QAction* item, void (TForm1::*reaction)()) {
    // A trigger that arrives during a modal dialog is dropped, not kept for later. The handler's
    // member pointer is captured by value because it is used long after this method has returned.
    connect(item, &QAction::triggered, this, [this, reaction] {
        if (!QApplication::activeModalWidget())
            run(reaction);
    });
}

// Meant to run once: a second run would make the lambda connections again, and one menu choice
// would then start its handler twice.
void TForm1::connectReactions() {
    react(Fonts, &ovalith::ui::FontList::entryChosen, &TForm1::FontsClick);

    react(Textcolor, &QPushButton::clicked, &TForm1::TextcolorClick);
    react(BGColor, &QPushButton::clicked, &TForm1::BGColorClick);
    // The signal carries a cell and run takes a handler without arguments, so the lambda passes
    // column and row on and calls runReaction itself.
    connect(Charset, &CharacterMap::cellSelected, this, [this](int column, int row) {
        ovalith::platform::runReaction(m_services, this, [&] { CharsetSelectCell(column, row); });
    });
    react(Charset, &CharacterMap::copyRequested, &TForm1::CharsetCopy);
    // Sent for each change of value, whether the user or the program moves the slider, and not
    // when the same value is set again.
    react(TrackBar1, &QSlider::valueChanged, &TForm1::TrackBar1Change);
    react(TrackBar2, &QSlider::valueChanged, &TForm1::TrackBar2Change);
    // toggled reports every change of the checked state, by the user or by the program, and
    // nothing when the state stays.
    react(FBoldx, &QCheckBox::toggled, &TForm1::FBoldxClick);
    react(FItalicx, &QCheckBox::toggled, &TForm1::FItalicxClick);
    react(FUnderlinex, &QCheckBox::toggled, &TForm1::FUnderlinexClick);
    react(FStrikeoutx, &QCheckBox::toggled, &TForm1::FStrikeoutxClick);
    react(Schrift, &QPlainTextEdit::textChanged, &TForm1::SchriftChange);
    react(Button1, &QPushButton::clicked, &TForm1::Button1Click);

    react(Button9, &QPushButton::clicked, &TForm1::Button9Click);
    react(Button10, &QPushButton::clicked, &TForm1::Button10Click);
    // These handlers take no slot number, so each slot has its own for export, emptying and
    // import. The digit in the control's name and in the handler's has to match.
    react(BCE1, &QPushButton::clicked, &TForm1::BCE1Click);
    react(BCE2, &QPushButton::clicked, &TForm1::BCE2Click);
    react(BCE3, &QPushButton::clicked, &TForm1::BCE3Click);
    react(BCE4, &QPushButton::clicked, &TForm1::BCE4Click);
    react(BCE5, &QPushButton::clicked, &TForm1::BCE5Click);
    // Reacts when the mouse button goes down on the marker, whereas the push buttons react to a
    // completed click.
    react(Shape1, &Shape::mouseDown, &TForm1::Shape1MouseDown);
    react(Shape2, &Shape::mouseDown, &TForm1::Shape2MouseDown);
    react(Shape3, &Shape::mouseDown, &TForm1::Shape3MouseDown);
    react(Shape4, &Shape::mouseDown, &TForm1::Shape4MouseDown);
    react(Shape5, &Shape::mouseDown, &TForm1::Shape5MouseDown);
    react(BCI1, &QPushButton::clicked, &TForm1::BCI1Click);
    react(BCI2, &QPushButton::clicked, &TForm1::BCI2Click);
    react(BCI3, &QPushButton::clicked, &TForm1::BCI3Click);
    react(BCI4, &QPushButton::clicked, &TForm1::BCI4Click);
    react(BCI5, &QPushButton::clicked, &TForm1::BCI5Click);

    // Each item that createMenus makes with addMenuItem has its line here. A new item left out
    // would still show in the menu and take its shortcut, but do nothing.
    reactToMenuItem(Savesettings1, &TForm1::Savesettings1Click);
    reactToMenuItem(Loadsettings1, &TForm1::Loadsettings1Click);
    reactToMenuItem(Quit1, &TForm1::Quit1Click);
    reactToMenuItem(Instruction1, &TForm1::Instruction1Click);
    reactToMenuItem(About1, &TForm1::About1Click);
    reactToMenuItem(FontInformation1, &TForm1::FontInformation1Click);
    reactToMenuItem(FeaturesAndAxes1, &TForm1::FeaturesAndAxes1Click);
    // A second listener on the signal that also runs SchriftChange. It takes the text from the box
    // itself and not from m_sample, so the text is current whichever listener runs first, and it
    // returns at once while the features window is closed.
    connect(Schrift, &QPlainTextEdit::textChanged, this, &TForm1::showFeaturesSample);
    reactToMenuItem(FamilyOverview1, &TForm1::FamilyOverview1Click);
    reactToMenuItem(UnicodeCharacters1, &TForm1::UnicodeCharacters1Click);
}
