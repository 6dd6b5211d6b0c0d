#include "ui/widgets/boundedlineedit.h"

namespace ovalith::ui {

BoundedLineEdit::BoundedLineEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(MaxLength); }

} // namespace ovalith::ui
