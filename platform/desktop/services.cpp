#include "platform/desktop/services.h"

#include <QCoreApplication>
#include <QVariant>

namespace ovalith::platform {

namespace {

constexpr const char* HelpFileProperty = "helpFile";

} // namespace

void setHelpFileName(const QString& file) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->setProperty(HelpFileProperty, file);
}

QString helpFileName() {
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::instance()->property(HelpFileProperty).toString();
}

QString errorBoxText(const QString& message) {
    // Compared as code units: a non-ASCII character sorts after "." as each of its bytes would.
    if (!message.isEmpty() && message.back() > u'.')
        return message + QLatin1Char('.');
    return message;
}

} // namespace ovalith::platform
