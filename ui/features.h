#pragma once

#include "platform/fonts/familyfaces.h"
#include "platform/shaping/facelayout.h"
#include "platform/shaping/textshaper.h"

#include <QColor>
#include <QHash>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovalith::ui {
class AxisControl;
class FeatureSwitch;
class ShapedSample;
} // namespace ovalith::ui

// What the features and axes window shows of the main window's sample.
struct FeaturesSample {
    QString family;
    QString text;
    int pixels = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor textColor{Qt::black};
    QColor backgroundColor{Qt::white};
};

// The features and axes window: the sample in the face of the chosen family that its style picks,
// as the font draws it by default and with the features and axis values chosen here; a switch for
// every OpenType feature of that face, a slider for every variation axis and its named instances,
// and the choice written as CSS to copy. It follows the main window's family, text, size and colours;
// a choice made for a tag is kept while the next face has it too.
class TFeatures : public QWidget {
    Q_OBJECT

public:
    explicit TFeatures(QWidget* parent = nullptr);
    ~TFeatures() override;

    void follow(const FeaturesSample& sample);

    QString featureSettings() const;
    QString variationSettings() const;

private:
    void showFace(const ovalith::platform::FamilyFace& face);
    void fillFeatures();
    void fillAxes();
    void applyChoice();
    void pickInstance(int instance);
    void backToDefaults();
    std::vector<ovalith::shaping::FeatureSetting> chosenFeatures() const;
    std::vector<ovalith::shaping::AxisSetting> chosenAxes() const;
    void copy(const QLineEdit* line);

    QLabel* m_face;
    QLabel* m_error;
    ovalith::ui::ShapedSample* m_defaultSample;
    ovalith::ui::ShapedSample* m_chosenSample;
    QWidget* m_featureRows;
    QGridLayout* m_featureGrid;
    QWidget* m_axisRows;
    QGridLayout* m_axisGrid;
    QComboBox* m_instances;
    QLineEdit* m_featureCss;
    QLineEdit* m_variationCss;
    QPushButton* m_defaults;

    FeaturesSample m_sample;
    QString m_faceFile;
    unsigned m_faceIndex = 0;
    bool m_faceShown = false;
    ovalith::shaping::FaceLayout m_layout;
    std::unique_ptr<ovalith::shaping::TextShaper> m_defaultShaper;
    std::unique_ptr<ovalith::shaping::TextShaper> m_chosenShaper;
    std::vector<ovalith::ui::FeatureSwitch*> m_switches;
    std::vector<ovalith::ui::AxisControl*> m_axisControls;
    // The choices by tag, kept across faces.
    QHash<QString, int> m_featureChoice;
    QHash<QString, double> m_axisChoice;
};
