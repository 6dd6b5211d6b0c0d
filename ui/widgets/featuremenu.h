#pragma once

#include <QMenu>

class QLineEdit;

namespace ovalith::platform {
class FeatureCacheLoader;
}

namespace ovalith::ui {

// The menu of the font filter's feature and axis words: variable families, a family with one of the
// usual OpenType features or variation axes (with the number of families that have it once the
// feature cache answers), or any other typed after "feature:" or "axis:". Each item adds its word to
// the filter's text or takes it out again.
class FeatureMenu : public QMenu {
    Q_OBJECT

public:
    FeatureMenu(QLineEdit* field, platform::FeatureCacheLoader* cache, QWidget* parent = nullptr);

private:
    void fill();
    void addWord(QMenu* menu, const QString& text, const QString& word, int families);
    void typePrefix(const QString& prefix);

    QLineEdit* m_field;
    platform::FeatureCacheLoader* m_cache;
};

} // namespace ovalith::ui
