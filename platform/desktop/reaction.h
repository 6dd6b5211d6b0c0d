#pragma once

#include "model/errors.h"
#include "platform/desktop/services.h"

#include <exception>
#include <new>
#include <utility>

class QWidget;

namespace ovalith::platform {

// The text of the error box for an exhausted memory and for a failure that is no std::exception.
QString outOfMemoryMessage();
QString unknownFailureMessage();
// The whole message of one of the program's own failures, NUL characters included.
QString errorMessage(const ovalith::Error& failure);

// Runs one reaction of a window to its end. A failure ends the reaction there and is shown in
// the error box; then the program goes on with the next event. Nothing may unwind through Qt's
// frames, which are built without exception support, so every reaction connected to a signal
// runs through here.
template <typename Reaction>
void runReaction(Services& services, QWidget* parent, Reaction&& reaction) noexcept {
    try {
        std::forward<Reaction>(reaction)();
    } catch (const std::bad_alloc&) {
        services.showError(parent, outOfMemoryMessage());
    } catch (const ovalith::Error& failure) {
        services.showError(parent, errorMessage(failure));
    } catch (const std::exception& failure) {
        services.showError(parent, QString::fromUtf8(failure.what()));
    } catch (...) {
        services.showError(parent, unknownFailureMessage());
    }
}

} // namespace ovalith::platform
