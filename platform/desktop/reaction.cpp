/*
 * Supplies the texts that runReaction shows in the error box when a reaction fails.
 */
#include "platform/desktop/reaction.h"

namespace ovalith::platform {

QString outOfMemoryMessage() { return QStringLiteral("Zu wenig Arbeitsspeicher"); }

QString unknownFailureMessage() { return QStringLiteral("Unbekannter Fehler"); }

QString errorMessage(const ovalith::Error& failure) {
    const std::string_view message = failure.message();
    // The length is passed along because a conversion from the pointer alone would stop at the
    // first NUL.
    return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

} // namespace ovalith::platform
