#pragma once

#include "model/colorvalue.h"
#include "model/samplereceiver.h"
#include "model/style.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ovalith {

// The text shown in one font, size, style and pair of colours. Texts are UTF-8 with lines
// separated by CR LF.
struct Sample {
    static constexpr std::size_t MaxFontNameLength = 31; // characters, not bytes
    static constexpr std::size_t MaxTypedTextLength = 500;

    std::string fontName = "System";
    std::int32_t size = 8;
    StyleSet style = 0;
    ColorValue textColor = clBlack;
    ColorValue backgroundColor = clWhite;
    std::string text = "Enter text here / Hier Text eingeben";

    // An empty name changes nothing; a longer one keeps its first 31 characters.
    void applyFontName(const std::string& name);
    // Returns whether the text differed, which counts as a change of the settings.
    bool applyText(const std::string& newText);
};

// A receiver that applies a settings file to a Sample and keeps the settings-changed rule.
class SampleApplier : public SampleReceiver {
public:
    explicit SampleApplier(Sample& sample) : m_sample(sample) {}
    void applyFontName(const std::string& name) override { m_sample.applyFontName(name); }
    void applySize(std::int32_t points) override { m_sample.size = points; }
    void applyTextColor(ColorValue color) override { m_sample.textColor = color; }
    void applyBackgroundColor(ColorValue color) override { m_sample.backgroundColor = color; }
    void applyText(const std::string& text) override { m_textChanged |= m_sample.applyText(text); }
    bool textChanged() const { return m_textChanged; }

private:
    Sample& m_sample;
    bool m_textChanged = false;
};

} // namespace ovalith
