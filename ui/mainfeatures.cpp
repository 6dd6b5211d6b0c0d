/*
 * Shows the features window, created on first use and then kept, and hands it a full snapshot of
 * the sample: text from the box, font, size, style and colours from m_sample.
 */
#include "ui/main.h"

#include "platform/desktop/systemcolors.h"
#include "ui/features.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/sampletext.h"

void TForm1::FeaturesAndAxes1Click() {
    if (!m_features) {
        m_features = new TFeatures(this);
        watchTextBoxes(m_features);
    }
    m_features->show();
    // Has to follow show(): showFeaturesSample returns at once while the window is not visible, so
    // calling it earlier would leave old values on display.
    showFeaturesSample();
    m_features->raise();
    m_features->activateWindow();
}

void TForm1::showFeaturesSample() {
    if (!m_features || !m_features->isVisible())
        return;
    FeaturesSample sample;
    sample.family = shownFamily(m_sample.fontName);
    sample.text = ovalith::ui::boxText(Schrift);
    sample.pixels = ovalith::ui::pixelsForPoints(m_sample.size);
    sample.bold = m_sample.style & ovalith::Bold;
    sample.italic = m_sample.style & ovalith::Italic;
    sample.underline = m_sample.style & ovalith::Underline;
    sample.strikeout = m_sample.style & ovalith::Strikeout;
    sample.textColor = ovalith::platform::displayColor(m_sample.textColor);
    sample.backgroundColor = ovalith::platform::displayColor(m_sample.backgroundColor);
    m_features->follow(sample);
}
