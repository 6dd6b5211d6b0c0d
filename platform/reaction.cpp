/*
 * Returns fixed German message texts for exhausted memory and for an unknown failure.
 */
#include "platform/reaction.h"

namespace ovalith::platform {

QString outOfMemoryMessage() { return QStringLiteral("Zu wenig Arbeitsspeicher"); }

QString unknownFailureMessage() { return QStringLiteral("Unbekannter Fehler"); }

} // namespace ovalith::platform
