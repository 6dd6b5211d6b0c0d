#pragma once

#include "platform/fonts/faceglyphs.h"
#include "platform/fonts/familycoverage.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QThread;

namespace ovalith::unicode {
class NameIndex;
}

namespace ovalith::ui {
class CharacterDetails;
class CodePointGrid;
} // namespace ovalith::ui

// The Unicode characters window: the blocks a family covers with their counts, a grid of their
// code points in the family's own glyphs, the picked character's details, a search by name, code
// point or the character itself, and copying of one character or of several collected ones.
class TUnicodeChars : public QWidget {
    Q_OBJECT

public:
    explicit TUnicodeChars(QWidget* parent = nullptr);
    ~TUnicodeChars() override;

    // Shows the family's characters; reads its character set and opens its font file again only
    // when the family differs from the one shown. The window itself is not shown by it.
    void showFamily(const QString& family);
    QString family() const { return m_family; }
    // Whether the name index is built; the first search starts building it.
    bool namesReady() const { return m_names != nullptr; }

signals:
    // The name index was built and the search it waited for answered.
    void namesIndexed();

private:
    void BlocksChange();
    void AllBlocksClick();
    void GridChange(char32_t codePoint);
    void SearchChange();
    void SearchAllClick();
    void SearchEnter();
    void ResultChosen();
    void CellSizeChange();
    void CopyCharacter();
    void Collect(char32_t codePoint);
    void CopyCollected();

    void createControls();
    void connectReactions();
    void fillBlocks();
    void showRanges();
    void selectBlockOf(char32_t codePoint);
    void jumpTo(char32_t codePoint);
    void buildNames();
    void note(const QString& text);

    QString m_family;
    std::shared_ptr<const ovalith::platform::FamilyCoverage> m_coverage;
    ovalith::platform::FaceGlyphs m_faceGlyphs;
    // The blocks listed, by their index into all blocks.
    std::vector<int> m_listedBlocks;
    std::shared_ptr<const ovalith::unicode::NameIndex> m_names;
    QThread* m_namesBuilder = nullptr;

    QLineEdit* m_search;
    QCheckBox* m_searchAll;
    QLabel* m_searchNote;
    QListWidget* m_results;
    QListWidget* m_blocks;
    QCheckBox* m_allBlocks;
    ovalith::ui::CodePointGrid* m_grid;
    QSlider* m_cellSize;
    ovalith::ui::CharacterDetails* m_details;
    QLineEdit* m_collected;
    QPushButton* m_copyCollected;
    QLabel* m_status;
};
