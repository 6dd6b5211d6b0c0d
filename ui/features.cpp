/*
 * Draws one face of the chosen family twice, once as the font sets it by default and once with the
 * features and axis values picked here, and writes those picks as CSS. follow takes in the main
 * window's sample and calls showFace only when the face differs; showFace reads the face's layout,
 * makes two shapers and rebuilds the rows. The picks live in two hashes by tag and so survive a
 * change of face. Each change ends in applyChoice, which passes the picks to the second shaper,
 * its view and the CSS lines. The switches and axis controls are matched to the layout's features
 * and axes by position, so the layout and the rows must be replaced together.
 */
#include "ui/features.h"

#include "ui/widgets/axiscontrol.h"
#include "ui/widgets/featureswitch.h"
#include "ui/widgets/shapedsample.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

using ovalith::ui::AxisControl;
using ovalith::ui::FeatureSwitch;
using ovalith::ui::ShapedSample;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// Six significant digits without trailing zeros: 400 gives "400", 87.5 gives "87.5".
QString number(double value) { return QString::number(value, 'g', 6); }

// The scroll area takes ownership of the rows. Their layout has to be set before this call, or Qt
// does not show them.
QScrollArea* scrolled(QWidget* rows) {
    auto* scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* titled(const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

// Read-only instead of disabled, so that the text can still be selected by hand.
QLineEdit* cssLine(const char* name) {
    auto* line = new QLineEdit;
    line->setObjectName(QLatin1String(name));
    line->setReadOnly(true);
    line->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return line;
}

// Taking an item out of a layout leaves its widget alive, so widget and item are deleted
// separately. The widgets go at once, which has two consequences: the caller must also clear its
// vector of pointers to them, and no signal handler of such a widget may lead here. The handlers
// of the rows call applyChoice, which does not rebuild them.
void clearGrid(QGridLayout* grid) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

// Builds the fixed frame of the window; the feature and axis rows stay empty until the first
// follow. Widgets made without a parent get one when their layout or splitter is put into the
// window.
TFeatures::TFeatures(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Features"));
    setWindowTitle(QStringLiteral("Features and axes"));
    resize(900, 640);

    m_face = new QLabel;
    m_face->setObjectName(QStringLiteral("FeaturesFace"));
    // Family names, styles and paths are shown literally; automatic detection could take one with
    // angle brackets for rich text.
    m_face->setTextFormat(Qt::PlainText);
    m_face->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("FeaturesError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();

    m_defaultSample = new ShapedSample;
    m_defaultSample->setObjectName(QStringLiteral("DefaultSample"));
    m_defaultSample->setAccessibleName(QStringLiteral("Sample as the font draws it by default"));
    m_chosenSample = new ShapedSample;
    m_chosenSample->setObjectName(QStringLiteral("ChosenSample"));
    m_chosenSample->setAccessibleName(QStringLiteral("Sample with the chosen features and axes"));
    auto* samples = new QSplitter(Qt::Horizontal);
    samples->addWidget(titled(QStringLiteral("Default"), m_defaultSample));
    samples->addWidget(titled(QStringLiteral("With the chosen features and axes"), m_chosenSample));

    m_featureRows = new QWidget;
    m_featureGrid = new QGridLayout(m_featureRows);
    m_featureGrid->setAlignment(Qt::AlignTop);
    // The middle column, which holds the feature's name, takes the spare width, so the switches
    // line up at the right edge.
    m_featureGrid->setColumnStretch(1, 1);
    m_axisRows = new QWidget;
    m_instances = new QComboBox;
    m_instances->setObjectName(QStringLiteral("NamedInstances"));
    m_instances->setAccessibleName(QStringLiteral("Named instances"));
    auto* axisPanel = new QWidget;
    auto* axisLayout = new QVBoxLayout(axisPanel);
    auto* instanceRow = new QHBoxLayout;
    auto* instanceLabel = new QLabel(QStringLiteral("&Named instance:"));
    instanceLabel->setBuddy(m_instances);
    instanceRow->addWidget(instanceLabel);
    instanceRow->addWidget(m_instances, 1);
    axisLayout->addLayout(instanceRow);
    // Made before scrolled() gets the widget, as the scroll area needs the layout to be there
    // already.
    m_axisGrid = new QGridLayout(m_axisRows);
    m_axisGrid->setAlignment(Qt::AlignTop);
    m_axisGrid->setColumnStretch(1, 1);
    axisLayout->addWidget(scrolled(m_axisRows), 1);
    auto* controls = new QSplitter(Qt::Horizontal);
    controls->addWidget(titled(QStringLiteral("Features"), scrolled(m_featureRows)));
    controls->addWidget(titled(QStringLiteral("Axes"), axisPanel));
    // Spare width is shared three to two in favour of the features.
    controls->setStretchFactor(0, 3);
    controls->setStretchFactor(1, 2);

    auto* parts = new QSplitter(Qt::Vertical);
    parts->addWidget(samples);
    parts->addWidget(controls);
    parts->setStretchFactor(0, 1);
    parts->setStretchFactor(1, 1);

    m_featureCss = cssLine("FeatureCss");
    m_variationCss = cssLine("VariationCss");
    auto* css = new QGridLayout;
    int row = 0;
    // In the same order as the lines in the loop below, which uses the row number as the index.
    const QString copyTexts[] = {QStringLiteral("&Copy feature settings"),
                                 QStringLiteral("Copy &variation settings")};
    for (QLineEdit* line : {m_featureCss, m_variationCss}) {
        auto* button = new QPushButton(copyTexts[row]);
        button->setObjectName(line->objectName() + QStringLiteral("Copy"));
        button->setAccessibleDescription(QStringLiteral("Copies the CSS declaration beside it"));
        // The line is captured by value; a reference to the loop variable would dangle after the
        // loop.
        connect(button, &QPushButton::clicked, this, [this, line] { copy(line); });
        css->addWidget(line, row, 0);
        css->addWidget(button, row, 1);
        ++row;
    }
    m_defaults = new QPushButton(QStringLiteral("&Defaults"));
    m_defaults->setObjectName(QStringLiteral("FeaturesDefaults"));
    m_defaults->setToolTip(QStringLiteral("Every feature as the font applies it, every axis at its default"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("FeaturesClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_defaults);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_face);
    layout->addWidget(m_error);
    layout->addWidget(parts, 1);
    layout->addLayout(css);
    layout->addLayout(buttons);

    connect(m_defaults, &QPushButton::clicked, this, &TFeatures::backToDefaults);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // activated is sent only for a choice by the user. With currentIndexChanged, refilling the box
    // or setting it back to its first entry would run pickInstance too.
    connect(m_instances, &QComboBox::activated, this, &TFeatures::pickInstance);
}

TFeatures::~TFeatures() = default;

// The entry point, to be called whenever the main window's family, style, text, size or colours
// change. An unchanged face keeps its rows and shapers, so a new text or colour costs only a new
// layout of the two samples.
void TFeatures::follow(const FeaturesSample& sample) {
    // Stored first, because showFace takes the family name for its caption from here.
    m_sample = sample;
    setWindowTitle(QStringLiteral("Features and axes: ") + sample.family);
    const QList<ovalith::platform::FamilyFace> faces = ovalith::platform::familyFaces(sample.family);
    if (faces.isEmpty()) {
        // Marks that no face is shown, so that the next family with a file is loaded even if it is
        // the very face shown before.
        m_faceShown = false;
        m_defaultShaper.reset();
        m_chosenShaper.reset();
        // An empty layout makes the two fill calls below clear the rows, so no switch of the
        // former face remains to be paired with a missing feature.
        m_layout = {};
        m_face->setText(sample.family);
        m_error->setText(
            QStringLiteral("No font file of the family \"%1\" is known to fontconfig.").arg(sample.family));
        m_error->show();
        fillFeatures();
        fillAxes();
    } else {
        const ovalith::platform::FamilyFace& face =
            ovalith::platform::closestFace(faces, sample.bold, sample.italic);
        // The index counts as well as the file, since one collection file can hold several faces.
        if (!m_faceShown || face.file != m_faceFile || face.index != m_faceIndex)
            showFace(face);
    }
    for (ShapedSample* view : {m_defaultSample, m_chosenSample}) {
        view->setText(sample.text);
        view->setColors(sample.textColor, sample.backgroundColor);
    }
    // Both shapers get the same size and decorations, so the two samples differ only by the chosen
    // features and axes. Without a face both pointers are null and are skipped.
    for (ovalith::shaping::TextShaper* shaper : {m_defaultShaper.get(), m_chosenShaper.get()})
        if (shaper) {
            shaper->setPixelSize(sample.pixels);
            shaper->setDecorations(sample.underline, sample.strikeout);
        }
    // Handed over on each call, as showFace may have replaced the shaper or the branch above may
    // have dropped it.
    m_defaultSample->setShaper(m_defaultShaper.get());
    m_defaultSample->relayout();
    // Does the same for the chosen sample, and puts the kept choices into a shaper that showFace
    // has just made.
    applyChoice();
}

// Loads a face and rebuilds everything that depends on it. The caller still has to set size,
// decorations and views afterwards.
void TFeatures::showFace(const ovalith::platform::FamilyFace& face) {
    m_faceFile = face.file;
    m_faceIndex = face.index;
    m_faceShown = true;
    m_face->setText(
        QStringLiteral("%1 %2 (%3)").arg(m_sample.family, face.style, QDir::toNativeSeparators(face.file)));
    const std::string path = face.file.toStdString();
    // A face that comes with bytes is read from them, and its file name then serves only for
    // display; otherwise the layout and both shapers read the file. Two shapers are needed because
    // the chosen one carries settings the default one must not have.
    if (face.bytes.isEmpty()) {
        m_layout = ovalith::shaping::readFaceLayout(path, face.index);
        m_defaultShaper = std::make_unique<ovalith::shaping::TextShaper>(path, face.index);
        m_chosenShaper = std::make_unique<ovalith::shaping::TextShaper>(path, face.index);
    } else {
        m_layout = ovalith::shaping::readFaceLayoutOfBytes(
            std::string_view(face.bytes.constData(), static_cast<std::size_t>(face.bytes.size())), face.index);
        m_defaultShaper = std::make_unique<ovalith::shaping::TextShaper>(face.bytes, face.index);
        m_chosenShaper = std::make_unique<ovalith::shaping::TextShaper>(face.bytes, face.index);
    }
    // The layout's error goes first and the shaper's is used only when there is none. The rows are
    // filled in either case from whatever the layout holds.
    const std::string& error = m_layout.error.empty() ? m_defaultShaper->error() : m_layout.error;
    m_error->setText(error.empty() ? QString()
                                   : QStringLiteral("\"%1\" cannot be read: %2.")
                                         .arg(QDir::toNativeSeparators(face.file), text(error)));
    m_error->setVisible(!error.empty());
    fillFeatures();
    fillAxes();
}

// Makes one row for each feature of the layout, in its order.
void TFeatures::fillFeatures() {
    clearGrid(m_featureGrid);
    // clearGrid has just deleted these switches, so the pointers must go too.
    m_switches.clear();
    if (m_layout.features.empty())
        m_featureGrid->addWidget(new QLabel(QStringLiteral("This face has no OpenType features.")), 0, 0);
    int row = 0;
    for (const ovalith::shaping::FeatureInfo& feature : m_layout.features) {
        auto* tag = new QLabel(text(feature.tag));
        tag->setTextFormat(Qt::PlainText);
        tag->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* name = new QLabel(text(feature.name));
        name->setTextFormat(Qt::PlainText);
        QStringList scripts;
        for (const std::string& script : feature.scripts)
            scripts.append(text(script));
        // A feature may be in both tables; the last case stands for one that is not a
        // substitution.
        const QString tables = feature.substitution && feature.positioning ? QStringLiteral("GSUB and GPOS")
                               : feature.substitution                      ? QStringLiteral("GSUB")
                                                                           : QStringLiteral("GPOS");
        name->setToolTip(
            scripts.isEmpty()
                ? tables
                : QStringLiteral("%1; scripts: %2").arg(tables, scripts.join(QStringLiteral(", "))));
        auto* choice = new FeatureSwitch;
        choice->setObjectName(QStringLiteral("Feature_") + text(feature.tag));
        choice->setAccessibleName(text(feature.name));
        // The choice kept for this tag, or Default if there is none. It is set before the
        // connection is made, so restoring it does not call applyChoice while the rows are still
        // incomplete.
        choice->setState(static_cast<FeatureSwitch::State>(
            m_featureChoice.value(text(feature.tag), FeatureSwitch::Default)));
        const QString key = text(feature.tag);
        connect(choice, &FeatureSwitch::stateChanged, this, [this, choice, key] {
            // The entry stays when a later face lacks the tag and applies again to a face that has
            // it; only backToDefaults empties the hash.
            m_featureChoice.insert(key, choice->state());
            applyChoice();
        });
        m_featureGrid->addWidget(tag, row, 0);
        m_featureGrid->addWidget(name, row, 1);
        m_featureGrid->addWidget(choice, row, 2);
        // Pushed in the order of the features, which chosenFeatures relies on to find the tag by
        // index.
        m_switches.push_back(choice);
        ++row;
    }
}

void TFeatures::fillAxes() {
    clearGrid(m_axisGrid);
    m_axisControls.clear();
    m_instances->clear();
    // Entry 0 stands for no named instance, so entry n of the box is instance n - 1 of the layout.
    m_instances->addItem(QStringLiteral("—"));
    for (const ovalith::shaping::NamedInstance& instance : m_layout.instances)
        m_instances->addItem(text(instance.name));
    m_instances->setEnabled(!m_layout.instances.empty());
    if (m_layout.axes.empty())
        m_axisGrid->addWidget(new QLabel(QStringLiteral("This face is not variable.")), 0, 0);
    int row = 0;
    for (const ovalith::shaping::AxisInfo& axis : m_layout.axes) {
        auto* name = new QLabel(
            QStringLiteral("%1 (%2)%3")
                .arg(text(axis.name), text(axis.tag), axis.hidden ? QStringLiteral(", hidden") : QString()));
        name->setTextFormat(Qt::PlainText);
        auto* control = new AxisControl(axis.minimum, axis.defaultValue, axis.maximum);
        control->setObjectName(QStringLiteral("Axis_") + text(axis.tag));
        control->setAccessibleName(text(axis.name));
        // As with the switches, the kept value is restored before the connection is made.
        control->setValue(m_axisChoice.value(text(axis.tag), axis.defaultValue));
        auto* range =
            new QLabel(QStringLiteral("%1 … %2, default %3")
                           .arg(number(axis.minimum), number(axis.maximum), number(axis.defaultValue)));
        const QString key = text(axis.tag);
        connect(control, &AxisControl::valueChanged, this, [this, control, key] {
            m_axisChoice.insert(key, control->value());
            // A value moved by hand need no longer match the named instance, so the box goes back
            // to its dash.
            m_instances->setCurrentIndex(0);
            applyChoice();
        });
        m_axisGrid->addWidget(name, row, 0);
        m_axisGrid->addWidget(control, row, 1);
        m_axisGrid->addWidget(range, row, 2);
        m_axisControls.push_back(control);
        ++row;
    }
}

// Switches left at Default are omitted, so that the font's own behaviour applies to them; On
// becomes 1 and Off becomes 0. With "liga" off and the rest untouched the result is the single
// pair "liga", 0.
std::vector<ovalith::shaping::FeatureSetting> TFeatures::chosenFeatures() const {
    std::vector<ovalith::shaping::FeatureSetting> settings;
    for (std::size_t i = 0; i < m_switches.size(); ++i)
        if (m_switches[i]->state() != FeatureSwitch::Default)
            settings.push_back(
                {m_layout.features[i].tag, m_switches[i]->state() == FeatureSwitch::On ? 1u : 0u});
    return settings;
}

std::vector<ovalith::shaping::AxisSetting> TFeatures::chosenAxes() const {
    std::vector<ovalith::shaping::AxisSetting> settings;
    // An axis at its default is omitted, just like an untouched feature. The comparison is made on
    // the doubles, before the value is narrowed to float.
    for (std::size_t i = 0; i < m_axisControls.size(); ++i)
        if (m_axisControls[i]->value() != m_layout.axes[i].defaultValue)
            settings.push_back({m_layout.axes[i].tag, static_cast<float>(m_axisControls[i]->value())});
    return settings;
}

// With "liga" off and "smcp" on this gives font-feature-settings: "liga" 0, "smcp" 1; and with no
// choice the value is the CSS keyword normal.
QString TFeatures::featureSettings() const {
    QStringList parts;
    for (const auto& feature : chosenFeatures())
        parts.append(QStringLiteral("\"%1\" %2").arg(text(feature.tag)).arg(feature.value));
    return QStringLiteral("font-feature-settings: %1;")
        .arg(parts.isEmpty() ? QStringLiteral("normal") : parts.join(QStringLiteral(", ")));
}

QString TFeatures::variationSettings() const {
    QStringList parts;
    // The six digits of number() also hide the float's rounding: 87.3 is held as about 87.300003
    // but written as 87.3.
    for (const auto& axis : chosenAxes())
        parts.append(QStringLiteral("\"%1\" %2").arg(text(axis.tag), number(axis.value)));
    return QStringLiteral("font-variation-settings: %1;")
        .arg(parts.isEmpty() ? QStringLiteral("normal") : parts.join(QStringLiteral(", ")));
}

// Brings the chosen sample and both CSS lines up to date with the controls. Without a face the
// control lists are empty, so the view gets a null shaper and both lines say normal.
void TFeatures::applyChoice() {
    if (m_chosenShaper) {
        // Features and axes are set before relayout, which would otherwise lay the text out with
        // the former choice.
        m_chosenShaper->setFeatures(chosenFeatures());
        m_chosenShaper->setAxes(chosenAxes());
    }
    m_chosenSample->setShaper(m_chosenShaper.get());
    m_chosenSample->relayout();
    m_featureCss->setText(featureSettings());
    m_variationCss->setText(variationSettings());
}

void TFeatures::pickInstance(int instance) {
    // The dash at 0 and an index of -1 change nothing.
    if (instance <= 0 || instance > static_cast<int>(m_layout.instances.size()))
        return;
    const auto& coordinates = m_layout.instances[static_cast<std::size_t>(instance - 1)].coordinates;
    // Coordinates are in the order of the axes. The loop ends at the shorter list, so an axis
    // without a coordinate keeps its value.
    for (std::size_t axis = 0; axis < m_axisControls.size() && axis < coordinates.size(); ++axis) {
        m_axisControls[axis]->setValue(coordinates[axis]);
        // Stores what the control holds after the call, not the raw coordinate, so the hash agrees
        // with what is shown.
        m_axisChoice.insert(text(m_layout.axes[axis].tag), m_axisControls[axis]->value());
    }
    applyChoice();
}

void TFeatures::backToDefaults() {
    // Choices for tags that this face lacks are forgotten as well, so they do not come back with a
    // later face.
    m_featureChoice.clear();
    m_axisChoice.clear();
    for (FeatureSwitch* choice : m_switches)
        choice->setState(FeatureSwitch::Default);
    for (std::size_t axis = 0; axis < m_axisControls.size(); ++axis)
        m_axisControls[axis]->setValue(m_layout.axes[axis].defaultValue);
    m_instances->setCurrentIndex(0);
    applyChoice();
}

// Copies the whole declaration, property name and semicolon included, ready to paste into a style
// sheet.
void TFeatures::copy(const QLineEdit* line) { QApplication::clipboard()->setText(line->text()); }
