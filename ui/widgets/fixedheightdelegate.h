#pragma once

#include <QStyledItemDelegate>

namespace ovalith::ui {

// Draws a view's items as usual but at one fixed height, whatever their font asks for.
class FixedHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    FixedHeightDelegate(int height, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height;
};

} // namespace ovalith::ui
